#include "platform/input_method_watch.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

namespace {

// How often the wake is sent after the server has ended, and for how long at
// most: the UI thread normally stops the watch within a few milliseconds,
// as soon as it has taken the DestroyNotify.
constexpr int wake_interval_ms = 20;
constexpr int most_wakes = 250;

}  // namespace

std::unique_ptr<InputMethodWatch> InputMethodWatch::start(::Display* ui, ::Window server) {
  if (!ui || !server) return nullptr;
  std::unique_ptr<InputMethodWatch> watch(new InputMethodWatch);
  watch->ui_ = ui;
  watch->server_ = server;
  watch->own_ = XOpenDisplay(DisplayString(ui));
  if (!watch->own_ || pipe(watch->stop_pipe_) != 0) return nullptr;
  // A window that no one draws or maps: the wakes go to it, and the UI
  // connection drops them as messages for no window of the program.
  XSetWindowAttributes attributes{};
  watch->wake_window_ = XCreateWindow(ui, DefaultRootWindow(ui), 0, 0, 1, 1, 0, 0, InputOnly,
                                      CopyFromParent, 0, &attributes);
  XFlush(ui);
  // Watch first, then look: a server that ended before the watch began is
  // seen as ended all the same.
  XSelectInput(watch->own_, server, StructureNotifyMask);
  XWindowAttributes unused;
  watch->ended_ = XGetWindowAttributes(watch->own_, server, &unused) == 0;
  Atom atoms[3] = {None, None, None};
  char* names[3] = {const_cast<char*>("_XIM_XCONNECT"), const_cast<char*>("_XIM_PROTOCOL"),
                    const_cast<char*>("SOVRA_IM_GONE")};
  if (!XInternAtoms(watch->own_, names, 3, False, atoms)) return nullptr;
  watch->connect_ = atoms[0];
  watch->protocol_ = atoms[1];
  watch->no_data_ = atoms[2];
  try {
    watch->thread_ = std::thread(&InputMethodWatch::run, watch.get());
  } catch (const std::system_error&) {
    return nullptr;
  }
  return watch;
}

InputMethodWatch::~InputMethodWatch() {
  if (thread_.joinable()) {
    char stop = 0;
    while (write(stop_pipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : stop_pipe_) {
    if (fd >= 0) close(fd);
  }
  if (own_) XCloseDisplay(own_);
  if (wake_window_) {
    XDestroyWindow(ui_, wake_window_);
    XFlush(ui_);
  }
}

void InputMethodWatch::send_wake() {
  XEvent wake{};
  wake.xclient.type = ClientMessage;
  wake.xclient.window = wake_window_;
  wake.xclient.format = 32;
  // For a wait on the server's answer to the opening of the input method:
  // the answer names the root window as the server's, where what Xlib sends
  // next reaches no one, and the read after it fails.
  wake.xclient.message_type = connect_;
  wake.xclient.data.l[0] = static_cast<long>(DefaultRootWindow(own_));
  XSendEvent(own_, wake_window_, False, NoEventMask, &wake);
  // For a wait on any other answer: Xlib reads a 32-bit protocol message as
  // "the data waits in this property of the input-method window"; the
  // property named here does not exist, so the read fails.
  wake.xclient.message_type = protocol_;
  wake.xclient.data.l[0] = 0;
  wake.xclient.data.l[1] = static_cast<long>(no_data_);
  XSendEvent(own_, wake_window_, False, NoEventMask, &wake);
  XFlush(own_);
}

void InputMethodWatch::run() {
  int wakes = 0;
  for (;;) {
    while (XPending(own_) > 0) {
      XEvent event;
      XNextEvent(own_, &event);
      if (event.type == DestroyNotify && event.xdestroywindow.window == server_) ended_ = true;
    }
    bool waking = ended_ && wakes < most_wakes;
    if (waking) {
      send_wake();
      ++wakes;
    }
    pollfd watched[2] = {{ConnectionNumber(own_), POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(watched, 2, waking ? wake_interval_ms : -1) < 0 && errno != EINTR) return;
    if (watched[1].revents != 0) return;
  }
}

}  // namespace platform
