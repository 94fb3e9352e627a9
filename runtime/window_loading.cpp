// Loading a window from its template.

#include "platform/monitors.h"
#include "platform/window.h"
#include "runtime/centring.h"
#include "runtime/fatal_messages.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_state.h"
#include "runtime/unit_numbers.h"
#include "runtime/window_entry.h"
#include "runtime/window_messages.h"

namespace runtime {

namespace {

// Events that the run time raises for the window itself after building it,
// and when the keyboard focus lands in it.
constexpr std::int32_t events_after_building[] = {window_event_created, window_event_positioned,
                                                window_event_sized};

// Creates the top-level window, hidden, at its stored outer size: centred on
// the whole primary monitor (not its work area) unless its settings ask for
// the stored place. Fills it with its background and enters it among the
// loaded windows.
LoadedWindow* create_window(RuntimeState& s, const WindowTemplate& t) {
  const WindowDefinition& d = *t.definition;
  platform::WindowSpec spec;
  spec.width = d.width;
  spec.height = d.height;
  spec.left = d.left;
  spec.top = d.top;
  if (d.settings.start_position == WindowSettings::StartPosition::centred_on_screen) {
    Corner corner = centred_on(platform::primary_monitor(s.display->desktop()), d.width, d.height);
    spec.left = corner.left;
    spec.top = corner.top;
  }
  std::unique_ptr<platform::Window> top_level = platform::Window::create(*s.display, spec);
  if (!top_level) return nullptr;
  platform::Canvas& canvas = top_level->canvas();
  canvas.fill_rect(0, 0, canvas.width(), canvas.height(), background_argb(d.settings.background_colour));

  auto window = std::make_unique<LoadedWindow>();
  window->id = d.id;
  window->entry_id = d.entry_id;
  window->escape_closes = d.settings.escape_closes;
  window->window = std::move(top_level);
  window->host = std::make_unique<LoadedWindowHost>(*window);
  std::uint32_t id = d.id;
  window->window->set_handler(
      [id](const platform::Message& message) { handle_window_message(id, message); });

  Unit& entry = window->units[d.entry_id];
  entry.id = d.entry_id;
  entry.stored_place = {d.left, d.top, d.width, d.height};
  entry.visible = d.shown_when_loaded;
  entry.handlers = t.window_handlers;
  entry.instance = std::make_unique<WindowEntryInstance>(*window->window);

  LoadedWindow* loaded = window.get();
  s.windows[id] = std::move(window);
  return loaded;
}

// Creates the units from the last stored entry to the first, then applies
// their stored visibility. False when a type is unknown or a unit cannot be
// created.
bool create_units(RuntimeState& s, LoadedWindow& window, const WindowTemplate& t) {
  const std::vector<UnitDefinition>& units = t.definition->units;
  for (std::size_t i = units.size(); i-- > 0;) {
    const UnitDefinition& d = units[i];
    auto type = s.unit_types.find(d.type_name);
    if (type == s.unit_types.end()) return false;
    Unit& unit = window.units[d.id];
    unit.id = d.id;
    unit.type = &type->second;
    unit.raises_events = type->second.raises_events;
    unit.stored_place = {d.left, d.top, d.width, d.height};
    unit.visible = d.visible;
    unit.disabled = d.disabled;
    unit.handlers = t.unit_handlers[i];

    UnitCreation creation;
    creation.property_data = d.property_data;
    creation.property_size = d.property_size;
    creation.parent = window.host.get();
    creation.place = unit.stored_place;
    creation.window_id = window.id;
    creation.unit_id = d.id;
    std::unique_ptr<UnitInstance> instance =
        type->second.create ? type->second.create(creation) : nullptr;
    // Creating a unit may have destroyed the window (and this unit with it).
    if (!instance || !find_window(s.windows, window.id)) return false;
    unit.instance = std::move(instance);
  }
  for (std::size_t i = units.size(); i-- > 0;) {
    Unit* unit = window.find_unit(units[i].id);
    if (unit && units[i].visible) unit->instance->set_visible(true);
  }
  return true;
}

// Builds, announces and shows the window. False when it cannot be built.
bool load_window(const WindowTemplate& t) {
  RuntimeState& s = state();
  std::uint32_t id = t.definition->id;
  if (find_window(s.windows, id)) return false;  // one window per template at a time

  // Input that waits now belongs to the time before loading.
  process_waiting_messages();
  s.events_blocked.raise();
  LoadedWindow* window = create_window(s, t);
  if (!window || !create_units(s, *window, t)) return false;
  // Input that came while building is handled with events still blocked, so
  // a click made meanwhile is lost, not delayed.
  process_waiting_messages();
  s.events_blocked.lower();

  for (std::int32_t event : events_after_building) {
    if (!find_window(s.windows, id)) break;
    raise_window_event(id, event);
  }
  window = find_window(s.windows, id);
  if (!window) return true;  // gone already: loaded and closed again
  if (t.definition->shown_when_loaded) {
    window->window->show();
    // The window takes the keyboard focus as it is mapped.
    raise_window_event(id, window_event_focus);
  }
  if (LoadedWindow* still = find_window(s.windows, id)) still->loaded = true;
  return true;
}

}  // namespace

void load_startup_window(std::uint32_t window_id) {
  RuntimeState& s = state();
  const WindowTemplate* found = nullptr;
  for (const WindowTemplate& t : s.templates) {
    if (t.definition->id == window_id) found = &t;
  }
  if (!found || !s.display || !load_window(*found)) runtime_error(fatal::startup_window_failed);
}

}  // namespace runtime
