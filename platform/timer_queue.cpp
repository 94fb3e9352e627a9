/*
 * Keeps every window's timers in an unsorted vector of entries keyed by the pair (window, id),
 * searched linearly each time. set adds or restarts an entry, and kill and kill_all erase entries.
 * wait_ms tells the message loop how long it may sleep until the earliest due time, and take_due
 * hands out that timer and moves it one interval past now. All times are milliseconds the caller
 * passes in; the queue reads no clock.
 */
#include "platform/timer_queue.h"

#include <algorithm>

namespace platform {

void TimerQueue::set(WindowHandle window, std::int32_t id, std::int64_t interval_ms,
                     std::int64_t now_ms) {
  // With an interval of 0, a timer taken at time t would be due again at t, so repeated take_due
  // calls at the same moment would keep handing it out.
  interval_ms = std::max<std::int64_t>(interval_ms, 1);
  for (Entry& entry : timers_) {
    // An existing pair is restarted in place, so each pair appears at most once.
    if (entry.window == window && entry.id == id) {
      entry.interval_ms = interval_ms;
      entry.due_ms = now_ms + interval_ms;
      return;
    }
  }
  timers_.push_back({window, id, interval_ms, now_ms + interval_ms});
}

void TimerQueue::kill(WindowHandle window, std::int32_t id) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Entry& e) { return e.window == window && e.id == id; }),
                timers_.end());
}

void TimerQueue::kill_all(WindowHandle window) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Entry& e) { return e.window == window; }),
                timers_.end());
}

std::optional<std::int64_t> TimerQueue::wait_ms(std::int64_t now_ms) const {
  if (timers_.empty()) return std::nullopt;
  auto earliest = std::min_element(timers_.begin(), timers_.end(),
                                   [](const Entry& a, const Entry& b) { return a.due_ms < b.due_ms; });
  // Example: due at 1050 with now 1000 gives 50; a timer overdue since 990 gives 0, not -10.
  return std::max<std::int64_t>(earliest->due_ms - now_ms, 0);
}

std::optional<DueTimer> TimerQueue::take_due(std::int64_t now_ms) {
  auto earliest = std::min_element(timers_.begin(), timers_.end(),
                                   [](const Entry& a, const Entry& b) { return a.due_ms < b.due_ms; });
  // Covers both the empty queue and an earliest timer not yet due.
  if (earliest == timers_.end() || earliest->due_ms > now_ms) return std::nullopt;
  // Rescheduled from now, not from the old due time: due 1000, interval 100, taken at 1350 gives
  // 1450, so one tick is handed out instead of four catching up.
  earliest->due_ms = now_ms + earliest->interval_ms;
  return DueTimer{earliest->window, earliest->id};
}

}  // namespace platform
