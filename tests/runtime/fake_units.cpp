/*
 * Builds the fixture's one window by hand and releases the byte-array block that the fake
 * instance's reads hand out. The constructor fills in the entry, a live unit that owns a
 * FakeInstance, a dead unit that has only stored values, and a quiet unit of an event-less type.
 * It then moves the window into the table.
 */
#include "fake_units.h"

#include "text/block.h"

namespace test_units {

// Called by read before it makes a new block, and by the destructor, so the instance holds at most
// the block from its latest byte-array read.
void FakeInstance::free_bytes() {
  free_block(bytes_block);
  // Nulled so that a later call does not release the same block a second time.
  bytes_block = nullptr;
}

FakeWindow::FakeWindow() {
  auto window = std::make_unique<runtime::LoadedWindow>();
  window->id = window_id;
  window->entry_id = entry_id;
  window->units[entry_id].id = entry_id;

  runtime::Unit& live_one = window->units[live_unit];
  live_one.id = live_unit;
  live_one.type = &type;
  auto instance = std::make_unique<FakeInstance>();
  // The raw pointer is taken before the unique_ptr moves into the unit, so tests can reach the
  // instance while the unit owns it.
  live = instance.get();
  live_one.instance = std::move(instance);

  runtime::Unit& dead_one = window->units[dead_unit];
  dead_one.id = dead_unit;
  dead_one.type = &type;
  // The property tests read these stored values back as the dead unit's common numbers 0 to 3.
  dead_one.stored_place = {10, 20, 30, 40};
  dead_one.visible = true;
  dead_one.tag = "tag";
  dead_one.pointer = {7, 8, 9};

  runtime::Unit& quiet_one = window->units[quiet_unit];
  quiet_one.id = quiet_unit;
  quiet_one.type = &quiet_type;
  quiet_one.raises_events = false;

  windows[window_id] = std::move(window);
}

}  // namespace test_units
