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

// The kind of the caption buttons' picture sets, "控制按钮" in GBK, and the
// names of the three sets: "控制按钮缩小", "控制按钮最大化", "控制按钮关闭".
inline constexpr const char* caption_button_set_kind = "\xBF\xD8\xD6\xC6\xB0\xB4\xC5\xA5";
inline constexpr const char* minimise_set_name = "\xBF\xD8\xD6\xC6\xB0\xB4\xC5\xA5\xCB\xF5\xD0\xA1";
inline constexpr const char* maximise_set_name = "\xBF\xD8\xD6\xC6\xB0\xB4\xC5\xA5\xD7\xEE\xB4\xF3\xBB\xAF";
inline constexpr const char* close_set_name = "\xBF\xD8\xD6\xC6\xB0\xB4\xC5\xA5\xB9\xD8\xB1\xD5";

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
