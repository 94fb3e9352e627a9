/*
 * Routes a unit's raised event to the handler bound to its window, unit and event number, after
 * checking that events are not blocked.
 */
#include "runtime/event_dispatch.h"

#include "runtime/fatal_messages.h"
#include "runtime/runtime_error.h"

namespace runtime {

EventHandler find_event_handler(WindowTable& windows, const EventRecord& record) {
  LoadedWindow* window = find_window(windows, record.window_id);
  if (!window) runtime_error(fatal::event_window_not_found);
  Unit* unit = window->find_unit(record.unit_id);
  if (!unit) runtime_error(fatal::event_unit_not_found);
  if (!unit->raises_events) runtime_error(fatal::event_unit_invalid);
  // The first pair with a matching event number wins, even when that pair binds nothing, so later
  // pairs for the same event are never reached.
  for (const BoundHandler& pair : unit->handlers) {
    if (pair.event == record.event) return pair.handler;
  }
  return nullptr;
}

bool dispatch_event(WindowTable& windows, const EventBlockCounter& events_blocked,
                    EventRecord& record) {
  // The check comes before the lookup, so a blocked event for an unknown window is dropped without
  // a fatal error.
  if (events_blocked.blocked()) return false;
  EventHandler handler = find_event_handler(windows, record);
  if (!handler) return false;
  // A count of 7 becomes 5 and a count of -2 becomes 0, so the handler never reads past arguments.
  std::int32_t count = record.argument_count < 0 ? 0 : record.argument_count > 5 ? 5 : record.argument_count;
  std::int32_t result = 0;
  if (handler(record.arguments, count, &result)) {
    record.has_result = 1;
    record.result = result;
  }
  return true;
}

}  // namespace runtime
