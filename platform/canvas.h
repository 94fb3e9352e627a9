#pragma once
// A window's back buffer: an ARGB image of the window's size that the layers
// above draw into and the window presents to the screen.
//
// Drawing is clipped to the innermost clip set with clip(); colours are
// 0xAARRGGBB and blend over what is there unless said otherwise.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

struct CanvasSurface;  // cairo details, known only inside platform/
class Font;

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

  // Limits drawing to `area` (within any clip already set) until the scope
  // ends. Scopes nest and must end in the reverse order.
  class ClipScope {
   public:
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;
    ClipScope(ClipScope&& other) noexcept : canvas_(other.canvas_) { other.canvas_ = nullptr; }

   private:
    friend class Canvas;
    explicit ClipScope(Canvas* canvas) : canvas_(canvas) {}
    Canvas* canvas_;
  };
  [[nodiscard]] ClipScope clip(const Rect& area);
  // The current clip: the whole buffer when none is set.
  Rect clip_area() const;

  // Replaces the pixels of the clip area with the colour, alpha included.
  void clear(std::uint32_t argb);

  // Fills the rectangle with a colour 0xAARRGGBB, blended over what is there.
  void fill_rect(int x, int y, int width, int height, std::uint32_t argb);
  void fill_rect(const Rect& r, std::uint32_t argb) { fill_rect(r.x, r.y, r.width, r.height, argb); }
  // A rectangle with rounded corners, filled with a vertical gradient from
  // `top_argb` to `bottom_argb` (equal colours fill it plainly).
  void fill_rounded_rect(const Rect& r, double radius, std::uint32_t top_argb,
                         std::uint32_t bottom_argb);
  // The outline of a rounded rectangle, a line one pixel wide inside `r`.
  void stroke_rounded_rect(const Rect& r, double radius, std::uint32_t argb);

  // Draws GBK text centred in the rectangle, wrapped at its width, at an em
  // height of `pixel_size`, in the message box's plain face.
  void draw_text(const char* gbk, int x, int y, int width, int height, std::uint32_t argb,
                 double pixel_size);

  // Draws GBK text in `font` inside `box`, clipped to it. `alignment` is
  // 3 x horizontal + vertical (0 left/top, 1 centre/middle, 2 right/bottom);
  // with `wrap` the text breaks at the box's width.
  void draw_text(const Font& font, std::string_view gbk, const Rect& box, int alignment, bool wrap,
                 std::uint32_t argb);
  // Draws one line of GBK text with its top-left corner at (x, y), without
  // wrapping. Glyphs stand exactly at the sums of Font::advance.
  void draw_text_line(const Font& font, std::string_view gbk, int x, int y, std::uint32_t argb);

  CanvasSurface& surface() { return *surface_; }

 private:
  std::unique_ptr<CanvasSurface> surface_;
};

}  // namespace platform
