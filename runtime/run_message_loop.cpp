// The message loop of the UI thread.

#include "platform/message_loop.h"
#include "runtime/runtime.h"
#include "runtime/runtime_state.h"
#include "runtime/window_messages.h"

namespace runtime {

namespace {

constexpr std::int32_t event_idle = 7;  // the window's idle event

// Raises the idle event of every loaded window, with the milliseconds since
// the queue became empty.
void raise_idle_events(std::int64_t empty_since_ms) {
  RuntimeState& s = state();
  std::vector<std::uint32_t> ids;
  for (auto& [id, window] : s.windows) {
    if (window->loaded) ids.push_back(id);
  }
  auto waited = static_cast<std::int32_t>(platform::monotonic_ms() - empty_since_ms);
  for (std::uint32_t id : ids) {
    if (find_window(s.windows, id)) raise_window_event(id, event_idle, 1, waited);
  }
}

}  // namespace

void run_message_loop() {
  RuntimeState& s = state();
  s.loop_entered = true;
  if (s.windows.empty() || !s.loop) return;

  bool idle_wanted = true;
  std::int32_t last_x = -1, last_y = -1;
  platform::Message message;
  for (;;) {
    if (!s.loop->next(message, false)) {
      if (idle_wanted) {
        idle_wanted = false;
        raise_idle_events(platform::monotonic_ms());
        continue;  // idle work may have posted something
      }
      s.loop->next(message, true);
    }
    s.current_message_code = message.code;
    if (message.kind == platform::MessageKind::quit) return;

    bool same_place_move = message.kind == platform::MessageKind::mouse_move &&
                           message.x == last_x && message.y == last_y;
    if (message.kind == platform::MessageKind::mouse_move) {
      last_x = message.x;
      last_y = message.y;
    }
    if (!same_place_move && message.kind != platform::MessageKind::paint) idle_wanted = true;
    take_message(message);
  }
}

}  // namespace runtime
