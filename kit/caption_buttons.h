#pragma once
// The state of a skin's three caption buttons (minimise, maximise/restore,
// close): which one the pointer is over, which one the left button went
// down on, which look each shows, and when a click happens.
//
// A click is a press and a release of the left button on the same button;
// a release anywhere else does nothing. The maximise button shows its
// restore pictures after its own click has maximised the window, and its
// maximise pictures again after its next click: it follows its own clicks
// only.

#include <cstdint>

namespace kit {

// The codes that caption-button picture sets carry.
enum CaptionButtonCode : std::int32_t {
  caption_button_close = -1,
  caption_button_maximise = -2,
  caption_button_minimise = -3,
};

enum class ButtonLook { normal = 0, hover = 1, pressed = 2 };

class CaptionButtons {
 public:
  // The pointer is now over `button` (-1: over none).
  void pointer_over(int button) { hover_ = button; }
  // The pointer left the window, or the skin took the mouse for sizing or
  // dragging.
  void end_hover() { hover_ = -1; }
  // The left button went down over `button` (-1: over none).
  void press(int button) { pressed_ = button; }
  // The left button came up over `button`; gives the button clicked, or -1.
  int release(int button);

  ButtonLook look(int button) const;
  // Which of the set's pictures `button` shows: its look, and for the
  // maximise button in its restore state, the restore pictures 3 to 5.
  int picture_slot(int button) const;

  // The maximise button's own click switches its pictures.
  void toggle_restore_look() { restore_look_ = !restore_look_; }
  bool restore_look() const { return restore_look_; }
  bool held() const { return pressed_ >= 0; }

 private:
  int hover_ = -1;
  int pressed_ = -1;
  bool restore_look_ = false;
};

}  // namespace kit
