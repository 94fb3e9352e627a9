/*
 * Paints a label and tracks the hover and press state that its link mode uses to colour the text.
 * The host calls mouse, mouse_entered and mouse_left, and each of them redraws only in link mode,
 * since only then does that state change what paint shows.
 */
#include "kit/label.h"

#include "platform/colours.h"
#include "kit/property_numbers.h"

namespace kit {

Label::Label(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
             EventSink events, SettingValues values, const StandardFonts& fonts)
    : SettingsControl(std::move(host), creation, std::move(events), std::move(values), label_visible,
                      label_disabled),
      fonts_(fonts) {}

void Label::paint(platform::Canvas& canvas) {
  auto background = static_cast<std::uint32_t>(settings().integer(label_background));
  // The top byte is alpha, so a zero alpha such as 0x00FFFFFF leaves the background unpainted and
  // whatever lies behind shows through.
  if (background >> 24) canvas.fill_rect(rect(), background);
  const platform::Font& font = fonts_.font(settings().integer(label_font));
  // In link mode the text takes the hover and pressed colours; otherwise it
  // keeps its own whatever the mouse does.
  std::int32_t colour = settings().integer(label_text_colour);
  // Pressed wins over hovered when both hold.
  if (settings().logical(label_link_mode) && pressed_) colour = settings().integer(label_link_pressed_colour);
  else if (settings().logical(label_link_mode) && hovered_) colour = settings().integer(label_link_hover_colour);
  canvas.draw_text(font, settings().text(label_text), rect(), settings().integer(label_alignment),
                   settings().logical(label_word_wrap),
                   platform::argb_of_windows_colour(static_cast<std::uint32_t>(colour), font.glyph_alpha()));
}

bool Label::takes_mouse() const { return !settings().logical(label_mouse_pass_through); }

void Label::mouse(const platform::Message& message) {
  bool was = pressed_;
  if (message.kind == platform::MessageKind::left_down || message.kind == platform::MessageKind::left_double)
    pressed_ = true;
  if (message.kind == platform::MessageKind::left_up) pressed_ = false;
  // Only a change of pressed state needs a repaint; a second left_down while already pressed draws
  // nothing.
  if (was != pressed_ && settings().logical(label_link_mode)) invalidate();
}

void Label::mouse_entered(const platform::Message&) {
  hovered_ = true;
  if (settings().logical(label_link_mode)) invalidate();
}

void Label::mouse_left() {
  // Leaving also clears pressed, so the pressed colour does not stay after the pointer has gone.
  hovered_ = pressed_ = false;
  if (settings().logical(label_link_mode)) invalidate();
}

}  // namespace kit
