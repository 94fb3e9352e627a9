#pragma once
// Reading back what was drawn into a back buffer: for tests and for checks
// of drawing code.

#include <cstdint>

#include "platform/canvas.h"

namespace platform {

// The pixel at (x, y) as 0xAARRGGBB, not premultiplied; 0 outside.
std::uint32_t canvas_pixel(Canvas& canvas, int x, int y);

}  // namespace platform
