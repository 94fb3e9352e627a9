/*
 * Gives the single run-time state, built on first use, and passes the libraries' unit-type
 * registrations and raised events into it.
 */
#include "runtime/runtime_state.h"

#include "runtime/event_dispatch.h"

namespace runtime {

RuntimeState& state() {
  static RuntimeState the_state;
  return the_state;
}

void Services::register_unit_type(UnitType type) {
  std::string name = type.name;
  // A later type with the same name replaces the earlier one.
  state().unit_types.insert_or_assign(std::move(name), std::move(type));
}

bool Services::raise_event(EventRecord& record) {
  RuntimeState& s = state();
  return dispatch_event(s.windows, s.events_blocked, record);
}

}  // namespace runtime
