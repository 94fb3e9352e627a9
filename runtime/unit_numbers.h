#pragma once
// Numbers that the run time and the control kits share: the common property
// numbers of every unit and the events that the run time raises for a window.

#include <cstdint>

namespace runtime {

// Property numbers 0-7 are the same for every unit; a type's own properties
// start at first_own_property, in the order of its stored settings.
enum CommonProperty : std::int32_t {
  property_left = 0,
  property_top = 1,
  property_width = 2,
  property_height = 3,
  property_tag = 4,
  property_visible = 5,
  property_disabled = 6,
  property_pointer = 7,
  first_own_property = 8,
};

// Events of a window's own entry.
enum WindowEvent : std::int32_t {
  window_event_created = 0,
  window_event_closing = 1,
  window_event_destroying = 2,
  window_event_positioned = 3,
  window_event_sized = 4,
  window_event_query_close = 12,
  window_event_focus = -7,
};

}  // namespace runtime
