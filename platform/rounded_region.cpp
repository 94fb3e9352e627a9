#include "platform/rounded_region.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::vector<Rect> rounded_region(int width, int height, int ellipse) {
  if (width <= 0 || height <= 0) return {};
  double radius = ellipse < 2 ? 0 : std::min({ellipse, width, height}) / 2.0;
  // How far row i from the top or bottom edge is cut in at each end.
  std::vector<int> insets;
  for (int i = 0; i < radius; ++i) {
    double from_centre = radius - i - 0.5;
    int inset = static_cast<int>(std::lround(radius - std::sqrt(radius * radius - from_centre * from_centre)));
    if (i == 0) inset = std::max(inset, 1);  // the corner pixel always goes
    if (inset <= 0) break;
    insets.push_back(inset);
  }
  int rows = static_cast<int>(insets.size());
  std::vector<Rect> rects;
  for (int i = 0; i < rows; ++i) rects.push_back({insets[i], i, width - 2 * insets[i], 1});
  if (height > 2 * rows) rects.push_back({0, rows, width, height - 2 * rows});
  for (int i = rows; i-- > 0;) rects.push_back({insets[i], height - 1 - i, width - 2 * insets[i], 1});
  return rects;
}

}  // namespace platform
