#include "runtime/window_messages.h"

#include <vector>

#include "runtime/event_dispatch.h"
#include "runtime/runtime_state.h"
#include "runtime/unit_numbers.h"

namespace runtime {

namespace {


LoadedWindow* window_of_handle(platform::WindowHandle handle) {
  for (auto& [id, window] : state().windows) {
    if (window->window && window->window->handle() == handle) return window.get();
  }
  return nullptr;
}

// Keys that the window takes before any unit sees them: Esc closes it (when
// its settings say so), Tab and Shift+Tab are dropped. True when the message
// was taken.
bool pretranslate(const platform::Message& m) {
  using platform::MessageKind;
  bool key = m.kind == MessageKind::key_down || m.kind == MessageKind::key_up;
  bool character = m.kind == MessageKind::character;
  if (!key && !character) return false;
  LoadedWindow* window = window_of_handle(m.window);
  if (!window) return false;
  if (m.kind == MessageKind::key_down && m.key == platform::key_escape && window->escape_closes) {
    request_close(window->id);
    return true;
  }
  if (key && m.key == platform::key_tab) return true;
  return character && (m.text == "\t" || m.text == "\x1b");
}

// A handler's false (a result of 0) keeps the window.
bool event_keeps_window(std::uint32_t window_id, std::int32_t event) {
  EventRecord record;
  record.window_id = window_id;
  record.event = event;
  state().services.raise_event(record);
  return record.has_result == 1 && record.result == 0;
}

void release_destroyed_windows() { state().released.clear(); }

}  // namespace

bool raise_window_event(std::uint32_t window_id, std::int32_t event, std::int32_t argument_count,
                        std::int32_t argument) {
  EventRecord record;
  record.window_id = window_id;
  record.unit_id = 0;
  record.event = event;
  record.argument_count = argument_count;
  record.arguments[0] = argument;
  return state().services.raise_event(record);
}

void handle_window_message(std::uint32_t window_id, const platform::Message& message) {
  RuntimeState& s = state();
  LoadedWindow* window = find_window(s.windows, window_id);
  if (!window) return;
  // A hook may add or remove hooks, or destroy the window: walk a copy and
  // look the window up again after each.
  std::vector<std::pair<int, MessageHook>> hooks = window->hooks;
  for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook) {
    if (hook->second(message)) return;
    if (!find_window(s.windows, window_id)) return;
  }
  switch (message.kind) {
    case platform::MessageKind::close_request: request_close(window_id); break;
    case platform::MessageKind::destroyed: destroy_window(window_id); break;
    case platform::MessageKind::paint: window->window->present(); break;
    default: break;
  }
}

void request_close(std::uint32_t window_id) {
  if (event_keeps_window(window_id, window_event_query_close)) return;
  if (!find_window(state().windows, window_id)) return;
  if (event_keeps_window(window_id, window_event_closing)) return;
  destroy_window(window_id);
}

void destroy_window(std::uint32_t window_id) {
  RuntimeState& s = state();
  if (!find_window(s.windows, window_id)) return;
  raise_window_event(window_id, window_event_destroying);
  auto found = s.windows.find(window_id);
  if (found == s.windows.end()) return;  // a handler of event 2 destroyed it already
  std::unique_ptr<LoadedWindow> window = std::move(found->second);
  s.windows.erase(found);
  if (window->window) {
    window->window->hide();
    if (s.loop) s.loop->forget_window(window->window->handle());
  }
  s.released.push_back(std::move(window));
  if (s.windows.empty() && s.loop_entered && s.loop) s.loop->post_quit(0);
}

void take_message(const platform::Message& message) {
  RuntimeState& s = state();
  ++s.dispatch_depth;
  if (!pretranslate(message)) s.loop->dispatch(message);
  --s.dispatch_depth;
  // Messages are also taken inside handlers (a window loaded by a handler
  // processes waiting input): only at the outermost level is no destroyed
  // window's code still running.
  if (s.dispatch_depth == 0) release_destroyed_windows();
}

void process_waiting_messages() {
  RuntimeState& s = state();
  if (!s.loop) return;
  platform::Message message;
  while (s.loop->next(message, false)) {
    if (message.kind == platform::MessageKind::quit) {
      s.loop->unget(std::move(message));
      return;
    }
    take_message(message);
  }
}

}  // namespace runtime
