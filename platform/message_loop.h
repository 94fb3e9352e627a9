#pragma once
// The message loop's machinery: one queue of posted messages, the X event
// stream turned into messages, and the windows' timers.
//
// Waiting is a poll() on the X connection with the time until the next timer
// as its limit, so the loop never spins. Input that arrives while a handler
// runs stays in the X connection and comes out afterwards, in order.

#include <cstdint>
#include <deque>

#include "platform/click_tracker.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/timer_queue.h"

namespace platform {

// Milliseconds on the monotonic clock.
std::int64_t monotonic_ms();

class MessageLoop {
 public:
  explicit MessageLoop(Display& display) : display_(display) {}

  // Takes the next message: posted messages first, then X input and paint in
  // the order the server sent them, then due timers. With `wait`, waits until
  // there is one; without, returns false at once when there is none.
  bool next(Message& out, bool wait);

  // Hands the message to its window's handler. A message for a window that no
  // longer exists is dropped.
  void dispatch(const Message& message);

  // Queues a message behind those already posted.
  void post(Message message) { posted_.push_back(std::move(message)); }
  // Handles a message at once, before anything queued (the sent path).
  void send(const Message& message) { dispatch(message); }
  // Puts a message taken by next() back at the front, to be taken again.
  void unget(Message message) { posted_.push_front(std::move(message)); }
  // Posts the quit message carrying the exit code.
  void post_quit(std::int64_t code);

  // Starts, restarts or stops a timer of a window; its messages carry `id`.
  void set_timer(WindowHandle window, std::int32_t id, std::int64_t interval_ms);
  void kill_timer(WindowHandle window, std::int32_t id);
  // Stops the window's timers and drops its queued messages (when it is gone).
  void forget_window(WindowHandle window);

  Display& display() { return display_; }

 private:
  // Turns waiting X events into messages until one comes out; false when the
  // connection holds no more.
  bool take_x_message(Message& out);

  Display& display_;
  std::deque<Message> posted_;
  std::deque<Message> translated_;  // made from X events, not yet taken
  TimerQueue timers_;
  ClickTracker clicks_;
};

}  // namespace platform
