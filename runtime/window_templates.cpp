/*
 * Turns stored window definitions into templates whose event bindings point at the program's
 * handler routines, and rejects the whole set at the first entry that fails a check.
 * read_window_templates walks each window and checks its id kinds, sizes and uniqueness. It then
 * binds the window's own bindings, and each unit's, through bind, which appends to an output
 * vector. Each template keeps a pointer into the caller's WindowTemplateData, so that data must
 * outlive the result.
 */
#include "runtime/window_templates.h"

#include <set>

namespace runtime {

namespace {

bool bind(const std::vector<StoredBinding>& stored, const EventHandler* handlers,
          std::size_t handler_count, std::vector<BoundHandler>& bound) {
  for (const StoredBinding& pair : stored) {
    // no_handler is tested before the range check, so it binds a null routine instead of being
    // judged as an index.
    if (pair.handler == no_handler) {
      bound.push_back({pair.event, nullptr});
      continue;
    }
    // Any other index must lie in [0, handler_count); with two handlers, 2 or -1 makes the whole
    // read fail.
    if (pair.handler < 0 || static_cast<std::size_t>(pair.handler) >= handler_count) return false;
    bound.push_back({pair.event, handlers[pair.handler]});
  }
  return true;
}

bool readable_unit(const UnitDefinition& unit) {
  // A unit needs a non-empty type name, a control-kind id and a non-negative size, and it needs
  // property data unless property_size is zero.
  return unit.type_name && *unit.type_name && id_kind(unit.id) == id_kind_control &&
         unit.width >= 0 && unit.height >= 0 && (unit.property_data || unit.property_size == 0);
}

}  // namespace

std::optional<std::vector<WindowTemplate>> read_window_templates(const WindowTemplateData* data,
                                                                 const EventHandler* handlers,
                                                                 std::size_t handler_count) {
  if (!data) return std::nullopt;
  std::vector<WindowTemplate> templates;
  // Window ids must be unique across all the data; insert's second is false on a repeat.
  std::set<std::uint32_t> window_ids;
  for (const WindowDefinition& window : data->windows) {
    if (id_kind(window.id) != id_kind_window || id_kind(window.entry_id) != id_kind_window_entry ||
        window.width < 0 || window.height < 0 || !window_ids.insert(window.id).second)
      return std::nullopt;
    WindowTemplate bound{&window, {}, {}};
    if (!bind(window.bindings, handlers, handler_count, bound.window_handlers)) return std::nullopt;
    // The entry id seeds the set, so a unit reusing it counts as a repeat; unit ids need only be
    // unique within one window.
    std::set<std::uint32_t> unit_ids{window.entry_id};
    for (const UnitDefinition& unit : window.units) {
      if (!readable_unit(unit) || !unit_ids.insert(unit.id).second) return std::nullopt;
      // The slot is added before binding so that unit_handlers stays parallel to
      // definition->units.
      bound.unit_handlers.emplace_back();
      if (!bind(unit.bindings, handlers, handler_count, bound.unit_handlers.back()))
        return std::nullopt;
    }
    templates.push_back(std::move(bound));
  }
  return templates;
}

}  // namespace runtime
