#pragma once
// Internal to platform/: ends the UI thread's waits on an input method
// server that has ended.
//
// Xlib waits for the server's answers inside XFilterEvent, XSetICValues and
// the other input-method calls: it reads the X connection until a
// ClientMessage of the input-method protocol arrives, with no time limit.
// Xlib learns that the server has ended only from the DestroyNotify of the
// server's window, and that event waits in the queue behind the read; so a
// server that ends (crashes, is killed) while a call waits for its answer
// would hold the window for good.
//
// The watch runs on a thread of its own with a connection of its own. When
// the server's window is destroyed, it sends a wake window of the UI
// connection a protocol message that names no data: Xlib's read of it fails,
// and the call that waited returns as failed. It repeats the message every
// few milliseconds, as one failed call may be followed by another wait,
// until it is stopped: when the UI thread has seen the input method go.

#include <X11/Xlib.h>

#include <memory>
#include <thread>

namespace platform {

class InputMethodWatch {
 public:
  // Starts watching `server` (the window that owns the input method's
  // selection) from a new connection to the display of `ui`. Null when the
  // new connection or the thread cannot be had: then nothing watches.
  static std::unique_ptr<InputMethodWatch> start(::Display* ui, ::Window server);
  // Stops the thread and closes what it used.
  ~InputMethodWatch();
  InputMethodWatch(const InputMethodWatch&) = delete;
  InputMethodWatch& operator=(const InputMethodWatch&) = delete;

 private:
  InputMethodWatch() = default;
  void run();
  void send_wake();

  ::Display* ui_ = nullptr;
  ::Window wake_window_ = 0;  // on the UI connection; its messages are dropped there
  ::Display* own_ = nullptr;  // the thread's connection
  ::Window server_ = 0;
  bool ended_ = false;  // the server's window is gone; touched by the thread once it runs
  Atom connect_ = None;   // _XIM_XCONNECT
  Atom protocol_ = None;  // _XIM_PROTOCOL
  Atom no_data_ = None;   // a property that no input-method window has
  int stop_pipe_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace platform
