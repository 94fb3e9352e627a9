/*
 * Draws an edit box and maps between its pixels and the document's offsets, on top of an
 * EditLayout that wraps the text. set_box and relayout choose the wrap width with or without the
 * scroll bar. follow_edit re-wraps only what an edit touched, redoing the full layout only when
 * the bar appears or disappears. top_line_ is the first visible line and is shared by scrolling,
 * thumb dragging, hit testing, caret placement and painting. Horizontal positions come from the
 * layout in 1/1024 pixel and are rounded to pixels here.
 */
#include "kit/edit_view.h"

#include <algorithm>
#include <string>

namespace kit {

namespace {

// The built-in edit-box skin: a white field in a thin grey frame that turns
// blue while the box has the focus.
constexpr std::uint32_t field_colour = 0xFFFFFFFF;
constexpr std::uint32_t frame_colour = 0xFFABADB3;
constexpr std::uint32_t focused_frame_colour = 0xFF3399FF;
constexpr std::uint32_t track_colour = 0xFFF0F0F0;
constexpr std::uint32_t thumb_colour = 0xFFC1C1C1;
constexpr int frame_width = 1;
constexpr int padding = 2;  // between the frame and the text
constexpr int scroll_bar_width = 12;
constexpr int minimum_thumb = 12;
// Wide enough that no line wraps.
constexpr int unlimited_width = 1 << 30;  // in 1/1024 pixel: lines that never wrap

// Rounds to the nearest pixel: 1536 gives (1536 + 512) / 1024 = 2.
int pixels(int fine) { return (fine + 512) / 1024; }

}  // namespace

EditView::EditView(const platform::Font& font)
    : font_(font),
      layout_([measured = &font](std::string_view character) { return measured->advance(character); },
              unlimited_width) {}

platform::Rect EditView::text_area() const {
  int inset = frame_width + padding;
  // Negative margins count as 0. Width and height stay at least 1 even in a tiny box.
  int left = inset + std::max(0, look_.left_margin);
  int right = inset + std::max(0, look_.right_margin) + (scroll_bar_shown_ ? scroll_bar_width : 0);
  return {box_.x + left, box_.y + inset, std::max(1, box_.width - left - right),
          std::max(1, box_.height - 2 * inset)};
}

int EditView::visible_lines() const {
  return std::max(1, text_area().height / std::max(1, font_.line_height()));
}

bool EditView::needs_bar() const {
  // A single-line box never shows the bar.
  return look_.multi_line && layout_.height(font_.line_height()) > text_area().height;
}

void EditView::set_box(const platform::Rect& box, const EditLook& look, const EditDocument& document) {
  box_ = box;
  look_ = look;
  relayout(document);
}

void EditView::relayout(const EditDocument& document) {
  // Laid out without the bar first; a text taller than the box gets the bar
  // and is wrapped again in the narrower width.
  for (bool bar : {false, true}) {
    scroll_bar_shown_ = bar;
    // When wraps() does not hold, the width ignores the bar, so the second pass only sets the
    // flag.
    layout_.set_width(wraps() ? text_area().width * 1024 : unlimited_width, document.text());
    // The second pass keeps the bar whatever it finds, so a text that fits only in the wider width
    // does not flip back and forth.
    if (!needs_bar()) break;
  }
  scroll_to_caret(document);
}

void EditView::follow_edit(const EditDocument& document) {
  const TextChange& change = document.last_change();
  layout_.update(document.text(), change.position, change.removed, change.inserted);
  // The bar comes or goes when the text grows past the box or shrinks into
  // it; the text then wraps at the other width.
  if (needs_bar() != scroll_bar_shown_ && wraps()) relayout(document);
  else scroll_bar_shown_ = needs_bar();
  scroll_to_caret(document);
}

void EditView::scroll_to_caret(const EditDocument& document) {
  std::size_t lines = layout_.line_count();
  auto shown = static_cast<std::size_t>(visible_lines());
  std::size_t caret_line = layout_.line_of(document.caret());
  if (caret_line < top_line_) top_line_ = caret_line;
  if (caret_line >= top_line_ + shown) top_line_ = caret_line + 1 - shown;
  // No empty space below the last line while the text fills the box.
  top_line_ = lines <= shown ? 0 : std::min(top_line_, lines - shown);
}

void EditView::scroll_lines(int lines) {
  long shown = visible_lines(), count = static_cast<long>(layout_.line_count());
  long top = static_cast<long>(top_line_) + lines;
  // Clamps between the first line and the last full page.
  top_line_ = static_cast<std::size_t>(std::clamp<long>(top, 0, std::max(0L, count - shown)));
}

int EditView::line_left(const std::string& text, std::size_t line) {
  platform::Rect area = text_area();
  // Alignment 1 centres each line, 2 aligns it right, and any other value aligns it left.
  if (look_.alignment != 1 && look_.alignment != 2) return area.x;
  int width = pixels(layout_.x_in_line(text, line, layout_.line(line).end));
  return look_.alignment == 1 ? area.x + (area.width - width) / 2 : area.right() - width;
}

std::size_t EditView::offset_at(const EditDocument& document, int x, int y) {
  platform::Rect area = text_area();
  int line_height = std::max(1, font_.line_height());
  // Truncating division would map small negative distances to row 0, so a point above the area is
  // taken as the row above the top line. Dragging above then selects upward.
  long row = y < area.y ? -1 : (y - area.y) / line_height;
  // Points below the text land on the last line.
  long line = std::clamp<long>(static_cast<long>(top_line_) + row, 0, static_cast<long>(layout_.line_count()) - 1);
  auto index = static_cast<std::size_t>(line);
  return layout_.offset_at_x(document.text(), index, (x - line_left(document.text(), index)) * 1024);
}

std::size_t EditView::line_step(const EditDocument& document, int direction, int& goal) {
  const std::string& text = document.text();
  std::size_t line = layout_.line_of(document.caret());
  if (goal < 0) goal = layout_.x_of(text, document.caret());
  // Up on the first line, or Down on the last, leaves the caret where it is.
  if (direction < 0 && line == 0) return document.caret();
  if (direction > 0 && line + 1 >= layout_.line_count()) return document.caret();
  return layout_.offset_at_x(text, direction < 0 ? line - 1 : line + 1, goal);
}

platform::Rect EditView::caret_rect(const EditDocument& document) {
  platform::Rect area = text_area();
  std::size_t line = layout_.line_of(document.caret());
  int x = line_left(document.text(), line) + pixels(layout_.x_of(document.text(), document.caret()));
  int row = static_cast<int>(line) - static_cast<int>(top_line_);
  // A caret at the far right is pulled inside the area so it stays visible. The row can be
  // negative or below the area; paint checks that.
  return {std::min(x, area.right() - 1), area.y + row * font_.line_height(), 1, font_.line_height()};
}

platform::Rect EditView::scroll_bar_area() const {
  return {box_.right() - frame_width - scroll_bar_width, box_.y + frame_width, scroll_bar_width,
          box_.height - 2 * frame_width};
}

platform::Rect EditView::thumb_area() const {
  platform::Rect bar = scroll_bar_area();
  int lines = static_cast<int>(layout_.line_count()), shown = visible_lines();
  // Proportional to the share of lines shown, never below minimum_thumb nor above the bar. Bar
  // 100, 40 lines, 10 shown gives a thumb of 25.
  int thumb = std::min(bar.height, std::max(minimum_thumb, bar.height * shown / std::max(1, lines)));
  int travel = bar.height - thumb;
  int top = lines > shown ? travel * static_cast<int>(top_line_) / (lines - shown) : 0;
  return {bar.x, bar.y + top, bar.width, thumb};
}

bool EditView::on_scroll_bar(int x, int y) const {
  return scroll_bar_shown_ && scroll_bar_area().contains(x, y);
}

void EditView::grab_thumb(int y) {
  platform::Rect thumb = thumb_area();
  // A press off the thumb takes it by its middle.
  thumb_grab_ = thumb.contains(thumb.x, y) ? y - thumb.y : thumb.height / 2;
  drag_thumb(y);
}

void EditView::drag_thumb(int y) {
  platform::Rect bar = scroll_bar_area(), thumb = thumb_area();
  int lines = static_cast<int>(layout_.line_count()), shown = visible_lines();
  if (lines <= shown) return;
  int travel = std::max(1, bar.height - thumb.height);
  int top = std::clamp(y - thumb_grab_ - bar.y, 0, travel);
  // This is the inverse of thumb_area, rounded: 37 pixels gives (37 × 30 + 37) / 75 = 15.
  top_line_ = static_cast<std::size_t>((top * (lines - shown) + travel / 2) / travel);
}

void EditView::paint(platform::Canvas& canvas, const EditDocument& document, bool focused, bool caret_shown) {
  canvas.fill_rect(box_, field_colour);
  canvas.stroke_rounded_rect(box_, 0, focused ? focused_frame_colour : frame_colour);
  if (scroll_bar_shown_) {
    canvas.fill_rect(scroll_bar_area(), track_colour);
    platform::Rect thumb = thumb_area();
    canvas.fill_rounded_rect({thumb.x + 2, thumb.y + 1, thumb.width - 4, thumb.height - 2}, 3, thumb_colour,
                             thumb_colour);
  }

  platform::Rect area = text_area();
  // The clip lasts until the function returns, covering text, selection and caret.
  platform::Canvas::ClipScope clip = canvas.clip(area);
  const std::string& text = document.text();
  int line_height = std::max(1, font_.line_height());
  std::size_t from = document.selection_start(), to = document.selection_end();
  int y = area.y;
  // Only the lines in view are drawn, however long the text.
  for (std::size_t i = top_line_; i < layout_.line_count() && y < area.bottom(); ++i, y += line_height) {
    const LayoutLine& line = layout_.line(i);
    int left = line_left(text, i);
    canvas.draw_text_line(font_, std::string_view(text).substr(line.start, line.end - line.start), left, y,
                          look_.text_argb);
    // The selection is laid over the text; a selected line break shows as a
    // little room after the line's last character.
    if (from < to && from <= line.next && to > line.start) {
      std::size_t a = std::max(from, line.start), b = std::min(to, line.end);
      int x0 = left + pixels(layout_.x_in_line(text, i, a));
      int x1 = left + pixels(layout_.x_in_line(text, i, b));
      // Only when the selection goes on past a line that ends in break bytes; a wrapped line gets
      // no extra room.
      if (to > line.end && line.next > line.end) x1 += line_height / 3;
      if (x1 > x0) canvas.fill_rect(x0, y, x1 - x0, line_height, look_.selection_argb);
    }
  }
  if (focused && caret_shown) {
    platform::Rect caret = caret_rect(document);
    // A caret scrolled out of view is not drawn.
    if (caret.y + caret.height > area.y && caret.y < area.bottom()) canvas.fill_rect(caret, look_.caret_argb);
  }
}

}  // namespace kit
