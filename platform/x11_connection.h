#pragma once
// X11 internals shared by the files of platform/. Never included from outside
// platform/: everything above sees only display.h, window.h and message_loop.h.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>
#include <memory>

#include "platform/input_method.h"
#include "platform/messages.h"

namespace platform {

class Window;

// Owns the Xlib connection; closing it releases every server resource left.
struct XDisplayCloser {
  void operator()(::Display* display) const { XCloseDisplay(display); }
};
using XDisplayPtr = std::unique_ptr<::Display, XDisplayCloser>;

struct DisplayConnection {
  XDisplayPtr display;
  int screen = 0;
  ::Window root = 0;
  Atom wm_protocols = 0;
  Atom wm_delete_window = 0;
  Atom net_wm_pid = 0;
  Atom net_wm_name = 0;
  Atom utf8_string = 0;
  // A window manager's state of a window, and the two states that together
  // mean maximised.
  Atom net_wm_state = 0;
  Atom net_wm_state_maximized_vert = 0;
  Atom net_wm_state_maximized_horz = 0;
  // Selections: CLIPBOARD, its TARGETS and INCR, and the property of our
  // windows where pastes arrive.
  Atom clipboard = 0;
  Atom targets = 0;
  Atom incr = 0;
  Atom paste_property = 0;
  // Pointers from the cursor font, made once each and freed with the
  // connection.
  std::map<int, Cursor> pointers;
  // The program's windows by their X id, for routing events.
  std::map<::Window, Window*> windows;
  // The input method (taken up and let go as servers come and go); closed
  // before the display.
  std::unique_ptr<InputMethod> input_method;
  // The screen's pixels have the back buffer's layout (32 bits, 0x00RRGGBB),
  // so a window's buffer goes to the server as it is.
  bool screen_takes_buffer_as_is = false;
};

}  // namespace platform
