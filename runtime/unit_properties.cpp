// The control layer's property operations on the loaded windows.

#include "runtime/runtime.h"
#include "runtime/runtime_state.h"
#include "runtime/window_messages.h"

namespace runtime {

PropertySlot get_unit_property(std::uint32_t window_id, std::uint32_t unit_id, std::int32_t number,
                               std::int32_t sub_field) {
  return read_unit_property(state().windows, window_id, unit_id, number, sub_field);
}

void set_unit_property(std::uint32_t window_id, std::uint32_t unit_id, std::int32_t number,
                       std::int32_t sub_field, PropertySlot value) {
  RuntimeState& s = state();
  if (write_unit_property(s.windows, window_id, unit_id, number, sub_field, value) !=
      WriteAnswer::recreate)
    return;
  // The unit asked to be rebuilt: waiting input is handled before and after,
  // and events are blocked while it is rebuilt.
  process_waiting_messages();
  s.events_blocked.raise();
  if (LoadedWindow* window = find_window(s.windows, window_id)) {
    if (Unit* unit = window->find_unit(unit_id); unit && unit->instance) unit->instance->recreate();
  }
  process_waiting_messages();
  s.events_blocked.lower();
}

}  // namespace runtime
