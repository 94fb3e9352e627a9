#include "kit/edit_box.h"

#include <algorithm>

#include "kit/colours.h"
#include "kit/control_host.h"
#include "kit/edit_keymap.h"
#include "kit/gbk_characters.h"
#include "kit/property_numbers.h"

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
constexpr int padding = 2;          // between the frame and the text
constexpr int scroll_bar_width = 12;
constexpr int minimum_thumb = 12;
constexpr int unlimited_width = 1 << 30;  // 1/1024 pixel: no wrap

}  // namespace

EditBox::EditBox(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
                 EventSink events, SettingValues settings, const StandardFonts& fonts)
    : Control(std::move(host), creation, std::move(events)),
      settings_(std::move(settings)),
      font_(fonts.font(settings_.integer(editbox_font))),
      layout_([font = &font_](std::string_view character) { return font->advance(character); },
              unlimited_width) {
  set_shown_state(settings_.logical(editbox_visible), settings_.logical(editbox_disabled));
  document_.replace_all(settings_.text(editbox_content));
  settings_.set_text(editbox_content, {});
  relayout();
}

EditBox::~EditBox() = default;

runtime::RawValue EditBox::read(std::int32_t index) {
  if (index + runtime::first_own_property != editbox_content) return settings_.read(index);
  // The content is the document's text as the person left it.
  runtime::RawValue raw;
  raw.text = document_.text().c_str();
  return raw;
}

runtime::WriteAnswer EditBox::write(std::int32_t index, const runtime::RawValue& value) {
  if (index + runtime::first_own_property == editbox_content) {
    // The program's write: the box starts afresh from the new text, shows
    // it, and raises no event, whatever it held before.
    document_.replace_all(value.text ? value.text : "");
    top_line_ = 0;
    goal_x_ = -1;
    relayout();
    caret_moved();
    invalidate();
    return runtime::WriteAnswer::done;
  }
  settings_.write(index, value);
  set_shown_state(settings_.logical(editbox_visible), settings_.logical(editbox_disabled));
  relayout();
  invalidate();
  return runtime::WriteAnswer::done;
}

void EditBox::set_place(const platform::Place& place) {
  Control::set_place(place);
  relayout();
}

platform::Rect EditBox::text_area() const {
  platform::Rect r = rect();
  int inset = frame_width + padding;
  int left = inset + std::max(0, settings_.integer(editbox_left_margin));
  int right = inset + std::max(0, settings_.integer(editbox_right_margin));
  if (scroll_bar_shown_) right += scroll_bar_width;
  return {r.x + left, r.y + inset, std::max(1, r.width - left - right), std::max(1, r.height - 2 * inset)};
}

platform::Rect EditBox::scroll_bar_area() const {
  platform::Rect r = rect();
  return {r.right() - frame_width - scroll_bar_width, r.y + frame_width, scroll_bar_width,
          r.height - 2 * frame_width};
}

int EditBox::visible_lines() const { return std::max(1, text_area().height / std::max(1, font_.line_height())); }

void EditBox::relayout() {
  bool wrap = settings_.logical(editbox_auto_wrap) && settings_.logical(editbox_multi_line);
  // Laid out without the bar first; a text taller than the box gets the bar
  // and is wrapped again in the narrower width.
  for (bool bar : {false, true}) {
    scroll_bar_shown_ = bar;
    layout_.set_width(wrap ? text_area().width * 1024 : unlimited_width, document_.text());
    if (layout_.height(font_.line_height()) <= text_area().height || !settings_.logical(editbox_multi_line)) break;
  }
  scroll_to_caret();
}

void EditBox::scroll_to_caret() {
  std::size_t lines = layout_.line_count();
  std::size_t shown = static_cast<std::size_t>(visible_lines());
  std::size_t caret_line = layout_.line_of(document_.caret());
  if (caret_line < top_line_) top_line_ = caret_line;
  if (caret_line >= top_line_ + shown) top_line_ = caret_line + 1 - shown;
  // No empty space below the last line while the text fills the box.
  if (lines <= shown) top_line_ = 0;
  else top_line_ = std::min(top_line_, lines - shown);
}

void EditBox::caret_moved() {
  scroll_to_caret();
  caret_on_ = has_focus_;
  invalidate();
}

void EditBox::edited() {
  const TextChange& change = document_.last_change();
  bool had_bar = scroll_bar_shown_;
  layout_.update(document_.text(), change.position, change.removed, change.inserted);
  bool needs_bar = settings_.logical(editbox_multi_line) &&
                   layout_.height(font_.line_height()) > text_area().height;
  if (needs_bar != had_bar) relayout();
  goal_x_ = -1;
  caret_moved();
  raise(editbox_event_changed);
}

int EditBox::line_left(std::size_t line) {
  platform::Rect area = text_area();
  int alignment = settings_.integer(editbox_alignment);
  if (alignment != 1 && alignment != 2) return area.x;
  int width = pixels(layout_.x_of(document_.text(), layout_.line(line).end));
  return alignment == 1 ? area.x + (area.width - width) / 2 : area.right() - width;
}

std::size_t EditBox::offset_at(int x, int y) {
  platform::Rect area = text_area();
  int line_height = std::max(1, font_.line_height());
  long row = y < area.y ? -1 : (y - area.y) / line_height;
  long line = static_cast<long>(top_line_) + row;
  line = std::clamp<long>(line, 0, static_cast<long>(layout_.line_count()) - 1);
  auto index = static_cast<std::size_t>(line);
  return layout_.offset_at_x(document_.text(), index, (x - line_left(index)) * 1024);
}

void EditBox::paint(platform::Canvas& canvas) {
  platform::Rect r = rect();
  canvas.fill_rect(r, field_colour);
  canvas.stroke_rounded_rect(r, 0, has_focus_ ? focused_frame_colour : frame_colour);

  if (scroll_bar_shown_) {
    platform::Rect bar = scroll_bar_area();
    canvas.fill_rect(bar, track_colour);
    int lines = static_cast<int>(layout_.line_count()), shown = visible_lines();
    int thumb = std::max(minimum_thumb, bar.height * shown / std::max(1, lines));
    int travel = bar.height - thumb;
    int top = lines > shown ? travel * static_cast<int>(top_line_) / (lines - shown) : 0;
    canvas.fill_rounded_rect({bar.x + 2, bar.y + top + 1, bar.width - 4, thumb - 2}, 3, thumb_colour,
                             thumb_colour);
  }

  platform::Rect area = text_area();
  platform::Canvas::ClipScope clip = canvas.clip(area);
  const std::string& text = document_.text();
  int line_height = std::max(1, font_.line_height());
  std::uint32_t text_colour = argb_of_windows_colour(
      static_cast<std::uint32_t>(disabled() ? 0x808080 : settings_.integer(editbox_text_colour)),
      font_.glyph_alpha());
  auto selection_colour = static_cast<std::uint32_t>(settings_.integer(editbox_selection_colour));
  std::size_t from = document_.selection_start(), to = document_.selection_end();
  int y = area.y;
  for (std::size_t i = top_line_; i < layout_.line_count() && y < area.bottom(); ++i, y += line_height) {
    const LayoutLine& line = layout_.line(i);
    int left = line_left(i);
    canvas.draw_text_line(font_, std::string_view(text).substr(line.start, line.end - line.start), left, y,
                          text_colour);
    // The selection is laid over the text; a selected line break shows as
    // a little room after the line's last character.
    if (from < to && from <= line.next && to > line.start) {
      std::size_t a = std::max(from, line.start), b = std::min(to, line.end);
      int x0 = left + pixels(layout_.x_of(text, a));
      int x1 = left + pixels(layout_.x_of(text, b));
      if (to > line.end && line.next > line.end) x1 += font_.line_height() / 3;
      if (x1 > x0) canvas.fill_rect(x0, y, x1 - x0, line_height, selection_colour);
    }
  }
  if (has_focus_ && caret_on_) {
    std::size_t line = layout_.line_of(document_.caret());
    if (line >= top_line_ && line < top_line_ + static_cast<std::size_t>(visible_lines()) + 1) {
      int x = line_left(line) + pixels(layout_.x_of(text, document_.caret()));
      int top = area.y + static_cast<int>(line - top_line_) * line_height;
      canvas.fill_rect(std::min(x, area.right() - 1), top, 1, line_height,
                       static_cast<std::uint32_t>(settings_.integer(editbox_caret_colour)));
    }
  }
}

void EditBox::drag_thumb(int y) {
  platform::Rect bar = scroll_bar_area();
  int lines = static_cast<int>(layout_.line_count()), shown = visible_lines();
  if (lines <= shown) return;
  int thumb = std::max(minimum_thumb, bar.height * shown / lines);
  int travel = std::max(1, bar.height - thumb);
  int top = std::clamp(y - thumb_grab_ - bar.y, 0, travel);
  top_line_ = static_cast<std::size_t>((top * (lines - shown) + travel / 2) / travel);
  invalidate();
}

void EditBox::mouse(const platform::Message& m) {
  if (disabled()) return;
  using platform::MessageKind;
  switch (m.kind) {
    case MessageKind::left_down:
    case MessageKind::left_double:
      if (scroll_bar_shown_ && scroll_bar_area().contains(m.x, m.y)) {
        platform::Rect bar = scroll_bar_area();
        int lines = static_cast<int>(layout_.line_count()), shown = visible_lines();
        int thumb = std::max(minimum_thumb, bar.height * shown / std::max(1, lines));
        int top = lines > shown ? (bar.height - thumb) * static_cast<int>(top_line_) / (lines - shown) : 0;
        thumb_grab_ = std::clamp(m.y - bar.y - top, 0, thumb);
        dragging_thumb_ = true;
        drag_thumb(m.y);
        return;
      }
      document_.set_caret(offset_at(m.x, m.y), (m.modifiers & platform::modifier_shift) != 0);
      selecting_ = true;
      goal_x_ = -1;
      caret_moved();
      return;
    case MessageKind::mouse_move:
      if (dragging_thumb_) drag_thumb(m.y);
      if (!selecting_) return;
      document_.set_caret(offset_at(m.x, m.y), true);
      caret_moved();
      return;
    case MessageKind::left_up:
      selecting_ = dragging_thumb_ = false;
      return;
    default: return;
  }
}

void EditBox::insert_limited(std::string_view gbk) {
  // A maximum length above 0 cuts an insertion short at a character boundary.
  std::int32_t limit = settings_.integer(editbox_maximum_length);
  if (limit > 0) {
    std::size_t kept = document_.text().size() - (document_.selection_end() - document_.selection_start());
    std::size_t room = static_cast<std::size_t>(limit) > kept ? static_cast<std::size_t>(limit) - kept : 0;
    if (gbk.size() > room) gbk = gbk.substr(0, boundary_at_or_before(gbk, room));
  }
  if (document_.insert(gbk)) edited();
}

void EditBox::key(const platform::Message& m) {
  if (disabled()) return;
  if (m.kind == platform::MessageKind::clipboard_text) {
    if (!paste_pending_) return;
    paste_pending_ = false;
    if (m.code == 1) insert_limited(m.text);
    return;
  }
  do_command(m);
}

void EditBox::do_command(const platform::Message& m) {
  EditCommand command = edit_command_for(m);
  switch (command.kind) {
    case EditCommandKind::none: return;
    case EditCommandKind::insert: insert_limited(command.text); return;
    case EditCommandKind::new_line:
      if (settings_.logical(editbox_multi_line) && document_.new_line()) edited();
      return;
    case EditCommandKind::backspace:
      if (document_.backspace()) edited();
      return;
    case EditCommandKind::delete_forward:
      if (document_.delete_forward()) edited();
      return;
    case EditCommandKind::undo:
      if (document_.undo()) edited();
      return;
    case EditCommandKind::cut: {
      std::string taken;
      if (!document_.has_selection()) return;
      copy_selection(m.time);
      if (document_.cut(taken)) edited();
      return;
    }
    case EditCommandKind::copy: copy_selection(m.time); return;
    case EditCommandKind::paste:
      paste_pending_ = true;
      host().request_clipboard_text(m.time);
      return;
    case EditCommandKind::select_all:
      document_.select_all();
      caret_moved();
      return;
    case EditCommandKind::move_left:
      document_.move_left();
      goal_x_ = -1;
      caret_moved();
      return;
    case EditCommandKind::move_right:
      document_.move_right();
      goal_x_ = -1;
      caret_moved();
      return;
    case EditCommandKind::move_up:
    case EditCommandKind::move_down: {
      const std::string& text = document_.text();
      std::size_t line = layout_.line_of(document_.caret());
      if (goal_x_ < 0) goal_x_ = layout_.x_of(text, document_.caret());
      bool up = command.kind == EditCommandKind::move_up;
      if (up && line == 0) return;
      if (!up && line + 1 >= layout_.line_count()) return;
      document_.set_caret(layout_.offset_at_x(text, up ? line - 1 : line + 1, goal_x_), false);
      caret_moved();
      return;
    }
  }
}

void EditBox::copy_selection(std::uint32_t time) {
  if (!document_.has_selection()) return;
  host().offer_clipboard_text(document_.selected_text(), time);
}

void EditBox::focus_changed(bool has_focus) {
  has_focus_ = has_focus;
  caret_on_ = has_focus;
  if (!has_focus) selecting_ = dragging_thumb_ = false;
  invalidate();
}

void EditBox::blink() {
  caret_on_ = !caret_on_;
  invalidate();
}

}  // namespace kit
