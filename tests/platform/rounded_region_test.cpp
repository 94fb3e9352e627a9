// The rectangles of a window shape with rounded corners.

#include "platform/rounded_region.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shape drawn as rows of '#' (inside) and '.' (outside).
std::string picture(const std::vector<platform::Rect>& rects, int width, int height) {
  std::string rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int covered = 0;
      for (const platform::Rect& r : rects) covered += r.contains(x, y);
      rows += covered > 1 ? '2' : covered ? '#' : '.';
    }
    rows += '\n';
  }
  return rows;
}

TEST(RoundedRegion, CutsTheCornersByTheEllipse) {
  struct Case {
    int width, height, ellipse;
    const char* shape;
  } cases[] = {
      // 3 x 3 and 2 x 2 ellipses take the corner pixel.
      {6, 4, 3, ".####.\n######\n######\n.####.\n"},
      {6, 4, 2, ".####.\n######\n######\n.####.\n"},
      {4, 3, 0, "####\n####\n####\n"},
      {4, 3, 1, "####\n####\n####\n"},
      {8, 8, 8, "..####..\n.######.\n########\n########\n########\n########\n.######.\n..####..\n"},
      // Never more rounding than the window is high or wide.
      {3, 2, 9, ".#.\n.#.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " ellipse " << c.ellipse);
    EXPECT_EQ(picture(platform::rounded_region(c.width, c.height, c.ellipse), c.width, c.height), c.shape);
  }
  EXPECT_TRUE(platform::rounded_region(0, 5, 3).empty());
}

TEST(RoundedRegion, TheMainWindowLosesOnlyItsFourCornerPixels) {
  auto rects = platform::rounded_region(492, 273, 3);
  long area = 0;
  for (const platform::Rect& r : rects) area += static_cast<long>(r.width) * r.height;
  EXPECT_EQ(area, 492L * 273 - 4);
}

}  // namespace
