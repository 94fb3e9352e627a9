#pragma once
// The timers of all windows, kept by due time on the monotonic clock.
//
// A timer fires at most once per wait: after it has been handed out it is due
// again one interval after the moment it was handed out, so a loop that was
// held up (a handler that blocked) gets one tick, not a burst.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/messages.h"

namespace platform {

struct DueTimer {
  WindowHandle window;
  std::int32_t id;
};

class TimerQueue {
 public:
  // Starts or restarts the timer (window, id); intervals below 1 ms count as 1.
  void set(WindowHandle window, std::int32_t id, std::int64_t interval_ms, std::int64_t now_ms);
  // Stops the timer; stopping an unknown one does nothing.
  void kill(WindowHandle window, std::int32_t id);
  // Stops every timer of the window.
  void kill_all(WindowHandle window);

  // Milliseconds from `now_ms` until the earliest timer is due (0 when one is
  // due already); nothing when no timer runs.
  std::optional<std::int64_t> wait_ms(std::int64_t now_ms) const;

  // The earliest due timer, rescheduled one interval after `now_ms`.
  std::optional<DueTimer> take_due(std::int64_t now_ms);

  bool empty() const { return timers_.empty(); }

 private:
  struct Entry {
    WindowHandle window;
    std::int32_t id;
    std::int64_t interval_ms;
    std::int64_t due_ms;
  };
  std::vector<Entry> timers_;
};

}  // namespace platform
