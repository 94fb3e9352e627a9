#pragma once
// Decoded pictures and their drawing on a back buffer.
//
// PNG and JPEG files are decoded once into a 32-bit ARGB picture, which can
// then be drawn any number of times, stretched to any rectangle.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/canvas.h"
#include "platform/geometry.h"

namespace platform {

struct PictureSurface;  // cairo details, known only inside platform/

class Picture {
 public:
  // Decodes a PNG or JPEG file held in memory. Null when the bytes are not a
  // whole, undamaged picture of either kind; nothing is reported.
  static std::unique_ptr<Picture> decode(const unsigned char* data, std::size_t size);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const;
  int height() const;
  // True when every pixel is fully opaque.
  bool opaque() const;
  // The pixel at (x, y) as 0xAARRGGBB, not premultiplied; 0 outside.
  std::uint32_t pixel(int x, int y) const;

  PictureSurface& surface() const { return *surface_; }

 private:
  explicit Picture(std::unique_ptr<PictureSurface> surface);
  std::unique_ptr<PictureSurface> surface_;
};

// How a drawing meets what the canvas already holds.
enum class Blend {
  over,     // blended over it
  replace,  // its pixels, alpha included, take the place of the old ones
};

// Draws the whole of `source` with its top-left corner at (x, y) of
// `target`, unscaled and within the target's clip: for images drawn once
// and copied often.
void draw_canvas(Canvas& target, Canvas& source, int x, int y, Blend blend = Blend::over);

// Draws the whole picture stretched to `dest` (its proportions are not kept),
// blended over the canvas and within the canvas's clip.
void draw_picture(Canvas& canvas, const Picture& picture, const Rect& dest);

}  // namespace platform
