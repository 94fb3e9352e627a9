#pragma once
// A window's back buffer: an ARGB image of the window's size that the layers
// above draw into and the window presents to the screen.

#include <cstdint>
#include <memory>

namespace platform {

struct CanvasSurface;  // cairo details, known only inside platform/

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const;
  int height() const;

  // Makes the buffer `width` x `height`, keeping what fits of the old picture.
  void resize(int width, int height);

  // Fills the rectangle with a colour 0xAARRGGBB, blended over what is there.
  void fill_rect(int x, int y, int width, int height, std::uint32_t argb);

  // Draws GBK text centred in the rectangle, wrapped at its width, at an em
  // height of `pixel_size`.
  void draw_text(const char* gbk, int x, int y, int width, int height, std::uint32_t argb,
                 double pixel_size);

  CanvasSurface& surface() { return *surface_; }

 private:
  std::unique_ptr<CanvasSurface> surface_;
};

}  // namespace platform
