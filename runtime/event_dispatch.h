#pragma once
// Delivery of unit events to the program's bound handlers.

#include "runtime/event_blocking.h"
#include "runtime/loaded_window.h"

namespace runtime {

// The handler bound to the record's (window, unit, event): the first stored
// pair with that event number; null when there is none or it binds nothing.
// Ends the program with a fatal error when the window is not loaded, the unit
// is not one of its units (0 names the window's own entry), or the unit's
// type raises no events.
EventHandler find_event_handler(WindowTable& windows, const EventRecord& record);

// Calls the bound handler with the record's arguments unless events are
// blocked, in which case the event is dropped for good. Returns true when a
// handler was called; its result, if it gave one, is in the record.
bool dispatch_event(WindowTable& windows, const EventBlockCounter& events_blocked,
                    EventRecord& record);

}  // namespace runtime
