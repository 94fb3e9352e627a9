#pragma once
// A top-level window of the program with its back buffer.
//
// The window is created hidden. Messages for it are handed to its handler by
// the message loop. It has no system border or title of its own choosing:
// WM_NAME stays empty unless a title is set, and it asks to be told of close
// requests (WM_DELETE_WINDOW) instead of being killed.
//
// A popup (a menu) is a window the window manager leaves alone: it has no
// frame, does not take the focus, and gets keys only while it grabs them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/pointer_shape.h"

namespace platform {

class InputContext;

struct WindowSpec {
  int left = 0, top = 0;        // outer place on the screen
  int width = 1, height = 1;    // outer size
  std::string instance_name = "sovra-resolver";  // WM_CLASS name
  std::string class_name = "SovraWindow";        // WM_CLASS class
  bool take_focus_when_shown = true;  // asks for the keyboard focus once mapped
  bool popup = false;  // override-redirect, never takes the focus, no input method
};

struct Place {
  int left = 0, top = 0, width = 0, height = 0;
};

class Window {
 public:
  using Handler = std::function<void(const Message&)>;

  // Creates the window, hidden. Null when the server refuses it.
  static std::unique_ptr<Window> create(Display& display, const WindowSpec& spec);
  // Destroys the window on the server (unless another client already did).
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowHandle handle() const { return handle_; }
  Display& display() { return display_; }

  // Every message for this window goes to `handler`; an empty one drops them.
  void set_handler(Handler handler) { handler_ = std::move(handler); }
  void handle(const Message& message) {
    if (handler_) handler_(message);
  }

  void show();
  void hide();
  bool shown() const { return shown_; }
  bool exists() const { return !gone_; }

  // Outer place on the screen as last set or reported.
  Place place() const { return place_; }
  void move(int left, int top);
  void resize(int width, int height);

  // Asks for the place in one request. The position is recorded at once;
  // the size when the server reports it, which gives a size message.
  void set_place(const Place& place);

  // The frame a skin draws itself (window_frame.cpp):
  // Asks a window manager for no title bar and no border; call before show().
  void remove_decorations();
  // Cuts the window to the union of the rectangles (window coordinates).
  void set_region(const std::vector<Rect>& rects);
  // The pointer shown over the window.
  void set_pointer(PointerShape shape);
  // Tells a window manager the smallest and largest size the window takes.
  void set_size_limits(int min_width, int min_height, int max_width, int max_height);
  // Asks a window manager to minimise the window; without one, nothing
  // happens.
  void iconify();
  // True while a window manager holds the window maximised (its
  // _NET_WM_STATE has both maximised states), whatever the skin did.
  bool maximised_by_window_manager() const { return maximised_by_window_manager_; }

  // Sets WM_NAME and _NET_WM_NAME from a GBK title.
  void set_title(const char* gbk);

  // The back buffer; its size follows the window's.
  Canvas& canvas() { return canvas_; }
  // Copies the back buffer to the screen.
  void present();
  // Copies only this part of the back buffer to the screen.
  void present(const Rect& area);

  // Gives the window the keyboard focus.
  void take_focus();

  // Sends every pointer event to this window, wherever the pointer goes,
  // until release_pointer(): for moving and resizing the window by dragging
  // it without a window manager. `server_time` is the time of the press that
  // starts the drag. False when another client holds the pointer.
  bool grab_pointer(std::uint32_t server_time);
  void release_pointer(std::uint32_t server_time);

  // Sends every key to this window until release_keyboard(), whichever
  // window has the focus: for a popup menu, so that Esc closes the menu and
  // not the window under it. False when the window is not shown or another
  // client holds the keyboard.
  bool grab_keyboard(std::uint32_t server_time);
  void release_keyboard(std::uint32_t server_time);

  // Where the input method shows text being composed: the caret's baseline
  // in window coordinates. Cheap when the place has not changed.
  void set_input_spot(int x, int y);

  // Called by the event translation when the server reports a change.
  void note_configure(int left, int top, int width, int height);
  void note_mapped();
  void note_destroyed();
  void note_reparented(bool reparented) { reparented_ = reparented; }
  // Reads the window manager's _NET_WM_STATE again (window_frame.cpp).
  void note_window_state_changed();
  bool reparented() const { return reparented_; }
  // The window's input context; null without an input method.
  InputContext* input_context() { return input_.get(); }
  // The keyboard focus came or went; the input context follows it.
  void note_focus(bool focused);
  // The display's input method was taken up or has gone: the window makes
  // its input context, or forgets the one that went with the input method.
  void input_method_changed();

 private:
  Window(Display& display, WindowHandle handle, const WindowSpec& spec);
  // Makes the input context when there is an input method and the window
  // has none, and brings it up to date with the focus and the spot.
  void attach_input_context();

  Display& display_;
  WindowHandle handle_;
  Handler handler_;
  Place place_;
  bool shown_ = false;
  bool gone_ = false;
  bool reparented_ = false;
  bool maximised_by_window_manager_ = false;
  bool take_focus_when_shown_;
  bool popup_;
  bool focused_ = false;
  bool input_spot_set_ = false;
  int input_spot_x_ = 0, input_spot_y_ = 0;
  bool present_failed_ = false;  // said once on standard error, until it works again
  Canvas canvas_;
  std::unique_ptr<InputContext> input_;
  PointerShape pointer_ = PointerShape::arrow;
  bool pointer_set_ = false;
};

}  // namespace platform
