#pragma once
// The stored definition of windows: what the program's template data holds
// and what the run time reads from it at start.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace runtime {

// Ids are 32 bits; the high byte says what an id names.
constexpr std::uint32_t id_kind_window = 0x52;
constexpr std::uint32_t id_kind_control = 0x16;
constexpr std::uint32_t id_kind_window_entry = 0x06;
constexpr std::uint32_t id_kind(std::uint32_t id) { return id >> 24; }

// An event handler of the program. It takes the event's arguments in order
// and returns true when it gave a result, which it then stores in `result`.
using EventHandler = bool (*)(const std::int32_t* arguments, std::int32_t count,
                              std::int32_t* result);

// One pair of the stored binding: an event number and the index of its
// handler in the program's handler table, or no_handler.
constexpr std::int32_t no_handler = -1;
struct StoredBinding {
  std::int32_t event;
  std::int32_t handler;
};

struct UnitDefinition {
  const char* type_name;  // the unit type, as its library registered it
  const char* name;       // GBK, e.g. the kit type's name and a running number
  std::uint32_t id;
  std::int32_t left, top, width, height;
  bool visible;  // run-time flags stored with the unit
  bool disabled;
  const unsigned char* property_data;  // the type's stored settings
  std::size_t property_size;
  std::vector<StoredBinding> bindings;
};

struct WindowDefinition {
  std::uint32_t id;
  std::uint32_t entry_id;  // the id of the window's own entry among its units
  std::int32_t left, top, width, height;  // stored place; width and height are the outer size
  bool shown_when_loaded;
  std::vector<StoredBinding> bindings;  // of the window's own events
  // The units in stored order; they are built from the last to the first.
  std::vector<UnitDefinition> units;
};

// The program's window template data.
struct WindowTemplateData {
  std::vector<WindowDefinition> windows;
};

}  // namespace runtime
