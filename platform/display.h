#pragma once
// The connection to the X display: the screen's size and the registry that
// routes events to the program's windows.

#include <memory>
#include <string>

#include "platform/messages.h"
#include "platform/monitors.h"

namespace platform {

class Window;
class Clipboard;
struct DisplayConnection;  // X11 details, known only inside platform/

class Display {
 public:
  // Opens the display named by $DISPLAY. Null when that fails; `error` then
  // holds one line that says why.
  static std::unique_ptr<Display> open(std::string& error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Size of the whole primary screen in pixels (not its work area).
  int screen_width() const;
  int screen_height() const;

  // The screen, its monitors (RandR's) and the window manager's work area,
  // as they are now (desktop.cpp).
  Desktop desktop() const;

  // The program's window with this handle, or null when there is none.
  Window* find_window(WindowHandle handle) const;

  // CLIPBOARD: copy and paste (platform/clipboard.h).
  Clipboard& clipboard() { return *clipboard_; }

  DisplayConnection& connection() { return *connection_; }

 private:
  explicit Display(std::unique_ptr<DisplayConnection> connection);
  std::unique_ptr<DisplayConnection> connection_;
  std::unique_ptr<Clipboard> clipboard_;  // goes before the connection
};

}  // namespace platform
