/*
 * Turns a press and release on one caption button into a click and maps each button's look to a
 * picture slot.
 */
#include "kit/caption_buttons.h"

namespace kit {

namespace {
constexpr int maximise_button = 1;
constexpr int restore_slots = 3;
}  // namespace

int CaptionButtons::release(int button) {
  int clicked = pressed_ >= 0 && pressed_ == button ? button : -1;
  pressed_ = -1;
  return clicked;
}

ButtonLook CaptionButtons::look(int button) const {
  if (button == pressed_) return ButtonLook::pressed;
  // While one button is held, the others show no hover.
  if (button == hover_ && pressed_ < 0) return ButtonLook::hover;
  return ButtonLook::normal;
}

int CaptionButtons::picture_slot(int button) const {
  int slot = static_cast<int>(look(button));
  // Slots 0 to 2 shift by 3 for the maximise button in its restore state, so pressed gives 2 + 3 =
  // 5.
  return button == maximise_button && restore_look_ ? slot + restore_slots : slot;
}

}  // namespace kit
