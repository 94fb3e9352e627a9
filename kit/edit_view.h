#pragma once
// What an edit box shows of its document: the lines wrapped at the box's
// width, the part of them scrolled into view, a vertical scroll bar while the
// text is taller than the box, the selection laid over the text and the
// caret. It answers where a point falls in the text and where the caret is.

#include <cstddef>
#include <cstdint>

#include "kit/edit_document.h"
#include "kit/edit_layout.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/geometry.h"

namespace kit {

struct EditLook {
  bool multi_line = true;
  bool wrap = true;              // at the box's width; lines never scroll sideways
  int alignment = 0;             // 0 left, 1 centre, 2 right
  int left_margin = 0, right_margin = 0;
  std::uint32_t text_argb = 0xFE000000;
  std::uint32_t selection_argb = 0x3C0088FF;
  std::uint32_t caret_argb = 0xFF000000;
};

class EditView {
 public:
  explicit EditView(const platform::Font& font);

  // The box's rectangle in the window and its look; both lay the text out
  // again.
  void set_box(const platform::Rect& box, const EditLook& look, const EditDocument& document);
  // Lays the whole text out again (after the program's write).
  void relayout(const EditDocument& document);
  // Follows the document's last edit, re-wrapping only what it touched.
  void follow_edit(const EditDocument& document);
  // Scrolls so that the caret's line is in view.
  void scroll_to_caret(const EditDocument& document);

  void paint(platform::Canvas& canvas, const EditDocument& document, bool focused, bool caret_shown);

  // The text offset nearest to a point of the window.
  std::size_t offset_at(const EditDocument& document, int x, int y);
  // The offset one line up (-1) or down (+1) from the caret at x `goal`
  // (1/1024 pixel; negative: take the caret's own x, and keep it there).
  // Returns the caret itself on the first or last line.
  std::size_t line_step(const EditDocument& document, int direction, int& goal);
  // The caret's line in window coordinates: x, top and height.
  platform::Rect caret_rect(const EditDocument& document);

  // Scrolls by whole lines (negative: up), within the text.
  void scroll_lines(int lines);

  // The scroll bar, while it is shown.
  bool scroll_bar_shown() const { return scroll_bar_shown_; }
  bool on_scroll_bar(int x, int y) const;
  void grab_thumb(int y);   // a press on the bar: the thumb follows the pointer
  void drag_thumb(int y);

  const EditLayout& layout() const { return layout_; }
  std::size_t top_line() const { return top_line_; }
  int visible_lines() const;
  platform::Rect text_area() const;

 private:
  platform::Rect scroll_bar_area() const;
  platform::Rect thumb_area() const;
  int line_left(const std::string& text, std::size_t line);
  bool wraps() const { return look_.wrap && look_.multi_line; }
  bool needs_bar() const;

  const platform::Font& font_;
  EditLook look_;
  platform::Rect box_;
  EditLayout layout_;
  bool scroll_bar_shown_ = false;
  std::size_t top_line_ = 0;
  int thumb_grab_ = 0;  // where in the thumb the pointer holds it
};

}  // namespace kit
