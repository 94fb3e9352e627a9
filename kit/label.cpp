#include "kit/label.h"

#include "kit/colours.h"
#include "kit/property_numbers.h"

namespace kit {

Label::Label(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
             EventSink events, SettingValues settings, const StandardFonts& fonts)
    : Control(std::move(host), creation, std::move(events)), settings_(std::move(settings)), fonts_(fonts) {
  apply_shown_state();
}

void Label::apply_shown_state() {
  set_shown_state(settings_.logical(label_visible), settings_.logical(label_disabled));
}

runtime::WriteAnswer Label::write(std::int32_t index, const runtime::RawValue& value) {
  settings_.write(index, value);
  apply_shown_state();
  invalidate();
  return runtime::WriteAnswer::done;
}

void Label::paint(platform::Canvas& canvas) {
  auto background = static_cast<std::uint32_t>(settings_.integer(label_background));
  if (background >> 24) canvas.fill_rect(rect(), background);
  const platform::Font& font = fonts_.font(settings_.integer(label_font));
  // In link mode the text takes the hover and pressed colours; otherwise it
  // keeps its own whatever the mouse does.
  std::int32_t colour = settings_.integer(label_text_colour);
  if (settings_.logical(label_link_mode) && pressed_) colour = settings_.integer(label_link_pressed_colour);
  else if (settings_.logical(label_link_mode) && hovered_) colour = settings_.integer(label_link_hover_colour);
  canvas.draw_text(font, settings_.text(label_text), rect(), settings_.integer(label_alignment),
                   settings_.logical(label_word_wrap),
                   argb_of_windows_colour(static_cast<std::uint32_t>(colour), font.glyph_alpha()));
}

bool Label::takes_mouse() const { return !settings_.logical(label_mouse_pass_through); }

void Label::mouse(const platform::Message& message) {
  bool was = pressed_;
  if (message.kind == platform::MessageKind::left_down || message.kind == platform::MessageKind::left_double)
    pressed_ = true;
  if (message.kind == platform::MessageKind::left_up) pressed_ = false;
  if (was != pressed_ && settings_.logical(label_link_mode)) invalidate();
}

void Label::mouse_entered(const platform::Message&) {
  hovered_ = true;
  if (settings_.logical(label_link_mode)) invalidate();
}

void Label::mouse_left() {
  hovered_ = pressed_ = false;
  if (settings_.logical(label_link_mode)) invalidate();
}

}  // namespace kit
