/*
 * Paints a button from a fixed three-look skin and turns mouse, key, wheel and focus messages into
 * numbered events raised through SettingsControl. The look goes to hover when the pointer enters,
 * to pressed on a left press, back to hover on release and to normal when the pointer leaves;
 * set_look repaints only on a real change. Caption, font and text colour come from the control's
 * settings. A disabled button paints in the normal look with a grey caption and raises none of
 * these events.
 */
#include "kit/button.h"

#include "platform/colours.h"
#include "kit/control_host.h"
#include "kit/property_numbers.h"

namespace kit {

namespace {

// The built-in skin: a rounded face with a soft vertical gradient and a
// darker outline, one set of colours per look.
struct SkinColours {
  std::uint32_t top, bottom, outline;
};
// The table is indexed by Look's value (normal 0, hover 1, pressed 2), so its order must match the
// enum in button.h.
constexpr SkinColours skin_of[] = {
    {0xFFF6F6F6, 0xFFDCDCDC, 0xFF8A8A8A},  // normal
    {0xFFEAF6FD, 0xFFBEE6FD, 0xFF3C7FB1},  // hover
    {0xFFC4E5F6, 0xFF98D1EF, 0xFF2C628B},  // pressed
};
constexpr double corner_radius = 3;

}  // namespace

// fonts_ keeps a reference, so the StandardFonts must outlive the button.
Button::Button(std::shared_ptr<ControlHost> host, const runtime::UnitCreation& creation,
               EventSink events, SettingValues values, const StandardFonts& fonts)
    : SettingsControl(std::move(host), creation, std::move(events), std::move(values), button_visible,
                      button_disabled),
      fonts_(fonts) {}

void Button::set_look(Look look) {
  // A repeated look, such as a second left press, causes no repaint.
  if (look == look_) return;
  look_ = look;
  invalidate();
}

void Button::paint(platform::Canvas& canvas) {
  // Disabled, the button uses row 0 whatever look_ holds.
  const SkinColours& skin = skin_of[disabled() ? 0 : static_cast<int>(look_)];
  platform::Rect face = rect();
  canvas.fill_rounded_rect(face, corner_radius, skin.top, skin.bottom);
  canvas.stroke_rounded_rect(face, corner_radius, skin.outline);
  const platform::Font& font = fonts_.font(settings().integer(button_font));
  std::uint32_t colour = disabled() ? 0x00808080u : static_cast<std::uint32_t>(settings().integer(button_text_colour));
  // Centred horizontally and vertically; pressed, the caption sinks a pixel.
  platform::Rect caption = face;
  if (look_ == Look::pressed) caption.y += 1;
  canvas.draw_text(font, settings().text(button_caption), caption, 4, false,
                   platform::argb_of_windows_colour(colour, font.glyph_alpha()));
}

void Button::raise_at(std::int32_t event, const platform::Message& message) {
  // Subtracting place()'s corner gives coordinates inside the button: a message at (15, 27) with
  // place at (10, 20) is raised as (5, 7).
  raise(event, message.x - place().left, message.y - place().top);
}

void Button::mouse(const platform::Message& m) {
  if (disabled()) return;
  using platform::MessageKind;
  switch (m.kind) {
    case MessageKind::mouse_move: raise_at(button_event_mouse_move, m); break;
    case MessageKind::left_down:
      set_look(Look::pressed);
      raise_at(button_event_left_down, m);
      break;
    case MessageKind::left_double:
      set_look(Look::pressed);
      raise_at(button_event_left_double, m);
      break;
    case MessageKind::left_up:
      set_look(Look::hover);
      // The click goes out only when the host's pressed control is this button, and before the
      // left_up event. The look still returns to hover when no click is raised.
      if (host().pressed() == this) raise(button_event_clicked);
      raise_at(button_event_left_up, m);
      break;
    case MessageKind::right_down: raise_at(button_event_right_down, m); break;
    case MessageKind::right_up: raise_at(button_event_right_up, m); break;
    case MessageKind::right_double: raise_at(button_event_right_double, m); break;
    default: break;
  }
}

void Button::mouse_entered(const platform::Message& message) {
  if (disabled()) return;
  set_look(Look::hover);
  raise_at(button_event_mouse_enter, message);
}

void Button::mouse_left() {
  set_look(Look::normal);
  // The look is reset even while disabled, so a button disabled while hovered or pressed still
  // returns to normal.
  if (!disabled()) raise(button_event_mouse_leave, 0, 0);
}

void Button::key(const platform::Message& m) {
  // Keys never click a button: they only raise its key events.
  if (disabled()) return;
  using platform::MessageKind;
  // Only the text's first byte is passed, as 0 to 255.
  if (m.kind == MessageKind::character && !m.text.empty())
    raise(button_event_character, static_cast<unsigned char>(m.text[0]), 0);
  if (m.kind == MessageKind::key_down || m.kind == MessageKind::key_up)
    raise(button_event_key, m.key, m.kind == MessageKind::key_down ? 1 : 0);
}

void Button::wheel(const platform::Message& m) {
  // Wheel events are raised only while this button holds the focus.
  if (!disabled() && host().focus() == this) raise(button_event_wheel, static_cast<std::int32_t>(m.code), 0);
}

void Button::focus_changed(bool has_focus) {
  if (!disabled()) raise(button_event_focus, has_focus ? 1 : 0, 0);
}

}  // namespace kit
