/*
 * Ties a loaded window's own entry and its units' host to the platform window: place and
 * visibility pass straight through, and hooks are kept on the loaded window under numbers that
 * later remove them.
 */
#include "runtime/window_entry.h"

#include <algorithm>

#include "runtime/runtime_state.h"
#include "runtime/window_messages.h"

namespace runtime {

void WindowEntryInstance::set_place(const platform::Place& place) {
  window_.move(place.left, place.top);
  window_.resize(place.width, place.height);
}

void WindowEntryInstance::set_visible(bool visible) {
  if (visible) window_.show();
  else window_.hide();
}

platform::MessageLoop& LoadedWindowHost::loop() { return *state().loop; }

int LoadedWindowHost::add_message_hook(MessageHook hook) {
  // The counter only rises here, so a removed hook's number never matches a later hook.
  int number = window_.next_hook++;
  window_.hooks.emplace_back(number, std::move(hook));
  return number;
}

void LoadedWindowHost::remove_message_hook(int hook) {
  auto& hooks = window_.hooks;
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.first == hook; }),
              hooks.end());
}

void LoadedWindowHost::request_close() { runtime::request_close(window_.id); }

}  // namespace runtime
