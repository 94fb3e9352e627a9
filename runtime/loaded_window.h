#pragma once
// The windows that are loaded and their units, as the control layer sees them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window.h"
#include "runtime/library.h"
#include "runtime/unit_numbers.h"
#include "runtime/window_template.h"

namespace runtime {

struct BoundHandler {
  std::int32_t event;
  EventHandler handler;  // null: the pair binds nothing
};

struct Unit {
  std::uint32_t id = 0;
  const UnitType* type = nullptr;  // null for the window's own entry
  bool raises_events = true;
  std::unique_ptr<UnitInstance> instance;  // the live unit; null until created
  // Values stored with the unit, used while it has no live part and always
  // for the tag and the mouse pointer.
  platform::Place stored_place;
  std::string tag;  // GBK bytes
  bool visible = false;
  bool disabled = false;
  std::vector<unsigned char> pointer;
  std::vector<BoundHandler> handlers;

  std::int32_t property_count() const { return type ? type->property_count() : 8; }
  // Kind of a property number from 8 on; integer for the common numbers.
  ValueKind own_kind(std::int32_t number) const { return type->own_kinds[number - first_own_property]; }
};

struct LoadedWindow {
  std::uint32_t id = 0;
  std::uint32_t entry_id = 0;
  bool loaded = false;  // marked when loading has finished
  bool escape_closes = true;
  // Members are released from the last to the first: the units go first, as
  // they hold on to the hooks, the host and the window until they go.
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<WindowHost> host;  // what the units are given as their parent
  std::vector<std::pair<int, MessageHook>> hooks;
  int next_hook = 1;
  std::map<std::uint32_t, Unit> units;

  // The unit with this id; 0 names the window's own entry. Null when absent.
  Unit* find_unit(std::uint32_t unit_id) {
    auto found = units.find(unit_id == 0 ? entry_id : unit_id);
    return found == units.end() ? nullptr : &found->second;
  }
};

// Loaded windows by window id.
using WindowTable = std::map<std::uint32_t, std::unique_ptr<LoadedWindow>>;

inline LoadedWindow* find_window(WindowTable& windows, std::uint32_t window_id) {
  auto found = windows.find(window_id);
  return found == windows.end() ? nullptr : found->second.get();
}

}  // namespace runtime
