#include "platform/message_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/clipboard.h"
#include "platform/event_translation.h"
#include "platform/window.h"
#include "platform/x11_connection.h"

namespace platform {

std::int64_t monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool MessageLoop::take_x_message(Message& out) {
  ::Display* x = display_.connection().display.get();
  while (translated_.empty() && XPending(x) > 0) {
    XEvent event;
    XNextEvent(x, &event);
    // The input method sees every event first and may keep it.
    if (XFilterEvent(&event, None)) continue;
    translate_event(display_, event, clicks_, translated_);
    // Answers that the event completed, and pastes whose time ran out while
    // events kept coming, take their place in the order of input.
    display_.clipboard().take_answers(monotonic_ms(), translated_);
  }
  if (translated_.empty()) display_.clipboard().take_answers(monotonic_ms(), translated_);
  if (translated_.empty()) return false;
  out = std::move(translated_.front());
  translated_.pop_front();
  return true;
}

bool MessageLoop::next(Message& out, bool wait) {
  ::Display* x = display_.connection().display.get();
  for (;;) {
    if (!posted_.empty()) {
      out = std::move(posted_.front());
      posted_.pop_front();
      return true;
    }
    if (take_x_message(out)) return true;
    if (std::optional<DueTimer> due = timers_.take_due(monotonic_ms())) {
      out = Message{};
      out.kind = MessageKind::timer;
      out.window = due->window;
      out.timer_id = due->id;
      return true;
    }
    if (!wait) return false;

    // XFlush may also read events that were already waiting on the socket
    // into Xlib's queue, where poll cannot see them; sleeping then would leave
    // a click or key unhandled until the next event arrives.
    XFlush(x);
    if (XQLength(x) > 0) continue;
    std::int64_t now = monotonic_ms();
    std::optional<std::int64_t> limit = timers_.wait_ms(now);
    // A paste under way falls due by its time limit.
    if (std::optional<std::int64_t> paste = display_.clipboard().wait_ms(now))
      limit = limit ? std::min(*limit, *paste) : *paste;
    pollfd watch{ConnectionNumber(x), POLLIN, 0};
    int timeout = limit ? static_cast<int>(std::min<std::int64_t>(*limit, 1 << 30)) : -1;
    int ready = poll(&watch, 1, timeout);
    if (ready < 0 && errno != EINTR) {
      // The connection's descriptor is unusable; reading it lets Xlib report
      // the broken connection through its I/O error handler.
      XSync(x, False);
    }
  }
}

void MessageLoop::dispatch(const Message& message) {
  Window* window = display_.find_window(message.window);
  if (window) window->handle(message);
}

void MessageLoop::post_quit(std::int64_t code) {
  Message quit;
  quit.kind = MessageKind::quit;
  quit.code = code;
  posted_.push_back(std::move(quit));
}

void MessageLoop::set_timer(WindowHandle window, std::int32_t id, std::int64_t interval_ms) {
  timers_.set(window, id, interval_ms, monotonic_ms());
}

void MessageLoop::kill_timer(WindowHandle window, std::int32_t id) { timers_.kill(window, id); }

void MessageLoop::forget_window(WindowHandle window) {
  timers_.kill_all(window);
  auto of_window = [&](const Message& m) { return m.window == window && m.kind != MessageKind::quit; };
  posted_.erase(std::remove_if(posted_.begin(), posted_.end(), of_window), posted_.end());
  translated_.erase(std::remove_if(translated_.begin(), translated_.end(), of_window),
                    translated_.end());
  clicks_.forget();
}

}  // namespace platform
