#pragma once
// The shape of a window with rounded corners, as rectangles that together
// cover it.

#include <vector>

#include "platform/geometry.h"

namespace platform {

// A `width` x `height` rectangle whose corners are quarter ellipses of
// `ellipse` x `ellipse` pixels: at each corner, the pixels whose centres lie
// outside the ellipse are cut, and always the corner pixel itself, so that
// even the smallest ellipses round the window. Rows follow each other from
// the top; an ellipse below 2 gives the plain rectangle.
std::vector<Rect> rounded_region(int width, int height, int ellipse);

}  // namespace platform
