#pragma once
// The program's own messages: what the platform makes of X events, timers and
// posted requests. Everything above the platform sees input only in this form.

#include <cstdint>
#include <string>

namespace platform {

// Identifies a top-level window for the life of the X connection; 0 is none.
using WindowHandle = std::uint64_t;

enum class MessageKind {
  none,
  mouse_move,
  mouse_leave,   // the pointer left the window
  left_down,
  left_up,
  left_double,   // second press of the left button within the double-click limits
  right_down,
  right_up,
  right_double,
  wheel,         // the mouse wheel turned a notch: `code` 1 away from the person, -1 towards
  key_down,
  key_up,
  character,     // a typed character; its GBK bytes are in `text`
  input_commit,  // text committed by the input method, whole; GBK bytes in `text`
  clipboard_text,// answer to a paste request: `code` 1 with the GBK text in `text`,
                 // 0 when no text came within the time limit
  paint,         // part of the window must be shown again
  size,          // the window's size changed; width and height are the new ones
  focus_in,
  focus_out,
  close_request, // the window manager or another client asked the window to close
  destroyed,     // the window is gone (destroyed by us or from outside)
  timer,         // a timer of the window is due; `timer_id` says which
  quit,          // ends the message loop; `code` is the exit code
  user,          // a message of the layer above, posted or sent; meaning in `code`
};

// Modifier bits carried by mouse and key messages.
enum ModifierBits : std::uint32_t {
  modifier_shift = 1u << 0,
  modifier_control = 1u << 1,
  modifier_alt = 1u << 2,
};

// Key codes, numbered as the Windows virtual keys so that events that carry a
// key code mean the same here. Letters and digits are their ASCII capitals.
enum KeyCode : std::int32_t {
  key_none = 0,
  key_backspace = 0x08,
  key_tab = 0x09,
  key_return = 0x0D,
  key_shift = 0x10,
  key_control = 0x11,
  key_alt = 0x12,
  key_escape = 0x1B,
  key_space = 0x20,
  key_page_up = 0x21,
  key_page_down = 0x22,
  key_end = 0x23,
  key_home = 0x24,
  key_left = 0x25,
  key_up = 0x26,
  key_right = 0x27,
  key_down = 0x28,
  key_insert = 0x2D,
  key_delete = 0x2E,
  key_f1 = 0x70,
};

struct Message {
  MessageKind kind = MessageKind::none;
  WindowHandle window = 0;
  std::int32_t x = 0, y = 0;            // pointer, relative to the window
  std::int32_t root_x = 0, root_y = 0;  // pointer, relative to the screen
  std::uint32_t time = 0;               // server timestamp in ms (input only)
  std::uint32_t modifiers = 0;          // ModifierBits
  std::int32_t key = key_none;          // key messages
  std::int32_t width = 0, height = 0;   // size messages
  std::int32_t timer_id = 0;            // timer messages
  std::int64_t code = 0;                // quit: exit code; wheel: direction; user: meaning
  std::string text;                     // character messages: GBK bytes
};

}  // namespace platform
