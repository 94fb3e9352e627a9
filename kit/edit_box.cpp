/*
 * Turns the person's mouse, key, wheel and clipboard input into edits of a GBK text box, and keeps
 * its settings. Text, caret, selection and undo live in an EditDocument, and what shows of them
 * lives in an EditView. Each person's edit goes document, then edited(), then view_.follow_edit
 * and the change event. The program's `content` reads and writes go to the document directly and
 * raise no event. Menu choices and keymap commands both end in run(). A paste is asynchronous:
 * run() asks the host, and the answer comes back later through key().
 */
#include "kit/edit_box.h"

#include <algorithm>

#include "platform/colours.h"
#include "kit/control_host.h"
#include "kit/gbk_characters.h"
#include "kit/property_numbers.h"
#include "platform/window.h"

namespace kit {

namespace {

// The right-click menu, each item 15 bytes of GBK, and what each runs.
struct MenuItem {
  // The label shown in the menu, in the same order as the items handed to ContextMenu, so a chosen
  // index finds its command here.
  const char* text;
  // The command that choosing the label runs; the separator's none makes run() do nothing.
  EditCommandKind command;
};
const MenuItem menu_items[] = {
    {"\xBC\xF4\xC7\xD0 (X)       ", EditCommandKind::cut},         // 剪切 (X)
    {"\xB8\xB4\xD6\xC6 (C)       ", EditCommandKind::copy},        // 复制 (C)
    {"\xD5\xB3\xCC\xF9 (V)       ", EditCommandKind::paste},       // 粘贴 (V)
    {"\xB3\xB7\xCF\xFA (Z)       ", EditCommandKind::undo},        // 撤销 (Z)
    {"_______________", EditCommandKind::none},                      // separator
    {"\xC8\xAB\xB2\xBF\xD1\xA1\xD4\xF1       ", EditCommandKind::select_all},  // 全部选择
};

}  // namespace

EditBox::EditBox(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
                 EventSink events, SettingValues values, const StandardFonts& fonts)
    : SettingsControl(std::move(host), creation, std::move(events), std::move(values), editbox_visible,
                      editbox_disabled),
      font_(fonts.font(settings().integer(editbox_font))),
      view_(font_) {
  // The document must hold the text before settings_changed() lays it out. `font_` is declared
  // before `view_`, so the view is built with an initialised font.
  document_.replace_all(settings().text(editbox_content));
  // From here on read() and write() answer `content` from the document, so the setting is emptied
  // to keep the text in one place only.
  settings().set_text(editbox_content, {});  // the document holds the content
  settings_changed();
}

EditBox::~EditBox() = default;

void EditBox::settings_changed() {
  // A fresh EditLook built from the current settings; set_box re-lays the whole text with it.
  EditLook look;
  look.multi_line = settings().logical(editbox_multi_line);
  look.wrap = settings().logical(editbox_auto_wrap);
  look.alignment = settings().integer(editbox_alignment);
  look.left_margin = settings().integer(editbox_left_margin);
  look.right_margin = settings().integer(editbox_right_margin);
  // A disabled box draws its text in a fixed colour instead of the text-colour setting, with the
  // font's glyph alpha applied either way.
  look.text_argb = platform::argb_of_windows_colour(
      static_cast<std::uint32_t>(disabled() ? 0x808080 : settings().integer(editbox_text_colour)), font_.glyph_alpha());
  look.selection_argb = static_cast<std::uint32_t>(settings().integer(editbox_selection_colour));
  look.caret_argb = static_cast<std::uint32_t>(settings().integer(editbox_caret_colour));
  view_.set_box(rect(), look, document_);
  invalidate();
}

runtime::RawValue EditBox::read(std::int32_t index) {
  // Indexes here are counted from the box's own properties, so the first own property is added
  // back before comparing with the setting number.
  if (index + runtime::first_own_property != editbox_content) return SettingsControl::read(index);
  // The content is the document's text as the person left it.
  runtime::RawValue raw;
  // The pointer points into the document's own string, so it holds only until the text next
  // changes.
  raw.text = document_.text().c_str();
  return raw;
}

runtime::WriteAnswer EditBox::write(std::int32_t index, const runtime::RawValue& value) {
  if (index + runtime::first_own_property == editbox_content) {
    // The program's write: the box starts afresh from the new text, shows
    // it, and raises no event, whatever it held before.
    document_.replace_all(value.text ? value.text : "");
    // The old goal column belongs to text that is gone.
    goal_x_ = -1;
    view_.relayout(document_);
    // Scrolls to the caret, which the write left at offset 0, and repositions the input method.
    caret_moved();
    return runtime::WriteAnswer::done;
  }
  return SettingsControl::write(index, value);
}

void EditBox::set_place(const platform::Place& place) {
  Control::set_place(place);
  // A new size changes the text area's width, so the text is wrapped again.
  settings_changed();
}

void EditBox::paint(platform::Canvas& canvas) { view_.paint(canvas, document_, has_focus_, caret_on_); }

void EditBox::caret_moved() {
  view_.scroll_to_caret(document_);
  // Any caret move restarts the blink in its visible phase, but only while the box has the focus.
  caret_on_ = has_focus_;
  if (has_focus_) {
    // The input method composes at the caret.
    platform::Rect caret = view_.caret_rect(document_);
    // The spot is the caret's baseline: its top plus the font's ascent.
    host().window().window().set_input_spot(caret.x, caret.y + font_.ascent());
  }
  invalidate();
}

void EditBox::edited() {
  view_.follow_edit(document_);
  // An edit moves the caret, so Up and Down take their column afresh from the new caret.
  goal_x_ = -1;
  caret_moved();
  // Raised only for the person's edits; write() calls the view and caret_moved() directly and
  // raises nothing.
  raise(editbox_event_changed);
}

platform::PointerShape EditBox::pointer(int x, int y) const {
  // The I-beam over the text, the arrow over the scroll bar.
  return view_.on_scroll_bar(x, y) ? platform::PointerShape::arrow : platform::PointerShape::text;
}

void EditBox::mouse(const platform::Message& m) {
  if (disabled()) return;
  using platform::MessageKind;
  switch (m.kind) {
    case MessageKind::left_down:
    // A double click acts as a single press: it places or extends the caret and selects no word.
    case MessageKind::left_double:
      if (view_.on_scroll_bar(m.x, m.y)) {
        // holds_mouse() reports this, so moves keep arriving while the button is down.
        dragging_thumb_ = true;
        view_.grab_thumb(m.y);
        invalidate();
        return;
      }
      // Shift keeps the anchor, so the press extends the selection to the clicked boundary.
      document_.set_caret(view_.offset_at(document_, m.x, m.y), (m.modifiers & platform::modifier_shift) != 0);
      selecting_ = true;
      goal_x_ = -1;
      caret_moved();
      return;
    case MessageKind::mouse_move:
      if (dragging_thumb_) {
        view_.drag_thumb(m.y);
        invalidate();
      }
      // A thumb drag never sets selecting_, because the press returned before it, so this stops
      // the caret following the thumb.
      if (!selecting_) return;
      document_.set_caret(view_.offset_at(document_, m.x, m.y), true);
      caret_moved();
      return;
    case MessageKind::left_up:
      // Ends both drags, which also releases holds_mouse().
      selecting_ = dragging_thumb_ = false;
      return;
    // The menu opens when the right button comes up, as context menus do,
    // whether or not the press was the second of a double click.
    case MessageKind::right_up: open_menu(m); return;
    default: return;
  }
}

void EditBox::wheel(const platform::Message& m) {
  // Three lines a notch, as is usual; the caret stays where it is.
  view_.scroll_lines(m.code > 0 ? -3 : 3);
  invalidate();
}

void EditBox::key(const platform::Message& m) {
  if (disabled()) return;
  if (m.kind == platform::MessageKind::clipboard_text) {
    // Clipboard text that no paste of this box asked for is dropped, and each request takes one
    // answer only.
    if (!paste_pending_) return;
    paste_pending_ = false;
    // Only an answer whose code is 1 inserts its text, through the same length limit as typing.
    if (m.code == 1) insert_limited(m.text);
    return;
  }
  run(edit_command_for(m), m.time);
}

void EditBox::open_menu(const platform::Message& m) {
  std::vector<std::string> items;
  for (const MenuItem& item : menu_items) items.emplace_back(item.text);
  // The previous menu is destroyed before the new one is built.
  menu_.reset();
  menu_ = std::make_unique<ContextMenu>(host().window().window().display(), font_, std::move(items), m.root_x,
                                        m.root_y, m.time, [this](int chosen, std::uint32_t time) {
                                          EditCommand command;
                                          command.kind = menu_items[chosen].command;
                                          run(command, time);
                                        });
}

void EditBox::run(const EditCommand& command, std::uint32_t time) {
  switch (command.kind) {
    case EditCommandKind::none: return;
    case EditCommandKind::insert: insert_limited(command.text); return;
    case EditCommandKind::new_line:
      // A single-line box ignores Enter.
      if (settings().logical(editbox_multi_line) && document_.new_line()) edited();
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
      if (!document_.has_selection()) return;
      // The selection goes to the clipboard before it is removed, so cut text can still be pasted.
      // The bytes cut() returns are not used.
      copy_selection(time);
      std::string taken;
      if (document_.cut(taken)) edited();
      return;
    }
    case EditCommandKind::copy: copy_selection(time); return;
    case EditCommandKind::paste:
      paste_pending_ = true;
      // The text arrives later as a clipboard_text message, which key() inserts.
      host().request_clipboard_text(time);
      return;
    case EditCommandKind::select_all:
      document_.select_all();
      // Only the caret moves, so no change event is raised.
      caret_moved();
      return;
    case EditCommandKind::move_left:
    case EditCommandKind::move_right:
      if (command.kind == EditCommandKind::move_left) document_.move_left();
      else document_.move_right();
      goal_x_ = -1;
      caret_moved();
      return;
    case EditCommandKind::move_up:
    case EditCommandKind::move_down:
      // line_step fills goal_x_ on the first Up or Down and then keeps it. From x 40 px over a 10
      // px line, the caret stops at that line's end and the next step returns to 40 px. Extend is
      // false, so any selection collapses.
      document_.set_caret(view_.line_step(document_, command.kind == EditCommandKind::move_up ? -1 : 1, goal_x_),
                          false);
      caret_moved();
      return;
  }
}

void EditBox::insert_limited(std::string_view gbk) {
  // A maximum length above 0 cuts an insertion short at a character boundary.
  std::int32_t limit = settings().integer(editbox_maximum_length);
  if (limit > 0) {
    // The selection is replaced by the insertion, so its bytes do not count. With a limit of 10, 8
    // bytes of text and 2 selected, kept is 6 and room is 4.
    std::size_t kept = document_.text().size() - (document_.selection_end() - document_.selection_start());
    // When the text already reaches or passes the limit, room is 0 rather than a wrapped-around
    // size.
    std::size_t room = static_cast<std::size_t>(limit) > kept ? static_cast<std::size_t>(limit) - kept : 0;
    // With room 5 and three two-byte characters, the cut falls at 4 bytes: two whole characters.
    if (gbk.size() > room) gbk = gbk.substr(0, boundary_at_or_before(gbk, room));
  }
  if (document_.insert(gbk)) edited();
}

void EditBox::copy_selection(std::uint32_t time) {
  if (!document_.has_selection()) return;
  host().offer_clipboard_text(document_.selected_text(), time);
}

void EditBox::focus_changed(bool has_focus) {
  has_focus_ = has_focus;
  caret_on_ = has_focus;
  // Losing the focus ends any drag, since the release may go elsewhere.
  if (!has_focus) selecting_ = dragging_thumb_ = false;
  invalidate();
}

void EditBox::blink() {
  caret_on_ = !caret_on_;
  invalidate();
}

}  // namespace kit
