/*
 * Reads one back-buffer pixel by handing the canvas's cairo image to image_pixel.
 */
#include "platform/canvas_pixel.h"

#include "platform/cairo_handles.h"
#include "platform/image_pixel.h"

namespace platform {

std::uint32_t canvas_pixel(Canvas& canvas, int x, int y) {
  return image_pixel(canvas.surface().image.get(), x, y);
}

}  // namespace platform
