#pragma once
// Reading one pixel of a cairo image. Internal to platform/.

#include <cairo.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// The pixel at (x, y) of an ARGB32 or RGB24 image as 0xAARRGGBB, not
// premultiplied; 0 outside the image.
inline std::uint32_t image_pixel(cairo_surface_t* image, int x, int y) {
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(image) ||
      y >= cairo_image_surface_get_height(image))
    return 0;
  cairo_surface_flush(image);
  const unsigned char* row = cairo_image_surface_get_data(image) +
                             static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(image);
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  if (cairo_image_surface_get_format(image) == CAIRO_FORMAT_RGB24) return 0xFF000000u | (p & 0xFFFFFFu);
  std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  auto unscale = [a](std::uint32_t channel) { return (channel * 255 + a / 2) / a; };
  return a << 24 | unscale((p >> 16) & 0xFF) << 16 | unscale((p >> 8) & 0xFF) << 8 | unscale(p & 0xFF);
}

}  // namespace platform
