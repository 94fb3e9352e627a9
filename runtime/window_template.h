#pragma once
// The stored definition of windows: what the program's template data holds
// and what the run time reads from it at start.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/colours.h"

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

// The window settings that the run time acts on; a window that stores none
// has these defaults. (The frame settings of the defaults - fixed border,
// caption, system menu, minimise box - are drawn by the kit's frame skin,
// which replaces the system frame.)
struct WindowSettings {
  enum class StartPosition { stored_place, centred_on_screen };
  StartPosition start_position = StartPosition::centred_on_screen;
  bool escape_closes = true;
  // A Windows colour 0x00BBGGRR, or default_background for the system's
  // button-face colour.
  std::uint32_t background_colour = 0xFF000000;
};
constexpr std::uint32_t default_background = 0xFF000000;

// The ARGB colour the window's background is filled with.
constexpr std::uint32_t background_argb(std::uint32_t colour) {
  if (colour == default_background) return 0xFFF0F0F0;  // the button face
  return platform::argb_of_windows_colour(colour, 0xFF);
}

struct WindowDefinition {
  std::uint32_t id;
  std::uint32_t entry_id;  // the id of the window's own entry among its units
  std::int32_t left, top, width, height;  // stored place; width and height are the outer size
  bool shown_when_loaded;
  std::vector<StoredBinding> bindings;  // of the window's own events
  // The units in stored order; they are built from the last to the first.
  std::vector<UnitDefinition> units;
  WindowSettings settings = {};
};

// The program's window template data.
struct WindowTemplateData {
  std::vector<WindowDefinition> windows;
};

}  // namespace runtime
