/*
 * Hands out one shared control host per window and builds each unit's event callback, which tags
 * every event with the unit's window and id before passing it to the run time.
 */
#include "kit/kit_state.h"

namespace kit {

std::shared_ptr<ControlHost> KitState::host_for(runtime::WindowHost& window) {
  std::weak_ptr<ControlHost>& slot = hosts_[&window];
  // A slot whose host has expired, because every unit let go of it, gets a freshly made host here.
  if (std::shared_ptr<ControlHost> existing = slot.lock()) return existing;
  auto made = std::make_shared<ControlHost>(window);
  slot = made;
  return made;
}

EventSink KitState::events_of(const runtime::UnitCreation& creation) {
  runtime::RuntimeServices* services = &services_;
  std::uint32_t window_id = creation.window_id, unit_id = creation.unit_id;
  return [services, window_id, unit_id](std::int32_t event, std::int32_t argument_count,
                                        std::int32_t first, std::int32_t second) {
    runtime::EventRecord record;
    record.window_id = window_id;
    record.unit_id = unit_id;
    record.event = event;
    record.argument_count = argument_count;
    record.arguments[0] = first;
    record.arguments[1] = second;
    return services->raise_event(record);
  };
}

}  // namespace kit
