#include "main_window_double.h"

#include <memory>
#include <utility>

#include "resolver/address_boxes.h"
// The run time's own table of loaded windows: the window goes in where
// load_window would have put it.
#include "runtime/runtime_state.h"

namespace {

// The fake's text property, which stands for the content here.
constexpr std::int32_t fake_text_index = 2;

FakeEditBox* add_edit_box(runtime::LoadedWindow& window, std::uint32_t id, const runtime::UnitType& type) {
  runtime::Unit& unit = window.units[id];
  unit.id = id;
  unit.type = &type;
  auto box = std::make_unique<FakeEditBox>();
  FakeEditBox* raw = box.get();
  unit.instance = std::move(box);
  return raw;
}

}  // namespace

runtime::RawValue FakeEditBox::read(std::int32_t) { return FakeInstance::read(fake_text_index); }

runtime::WriteAnswer FakeEditBox::write(std::int32_t, const runtime::RawValue& value) {
  ++writes;
  return FakeInstance::write(fake_text_index, value);
}

MainWindowDouble::MainWindowDouble() {
  auto window = std::make_unique<runtime::LoadedWindow>();
  window->id = resolver_window_id;
  window->entry_id = 0x06010000;
  window->units[window->entry_id].id = window->entry_id;
  window->loaded = true;
  address_box_ = add_edit_box(*window, address_box_id, edit_box_type_);
  result_box_ = add_edit_box(*window, result_box_id, edit_box_type_);
  runtime::state().windows[resolver_window_id] = std::move(window);
}

MainWindowDouble::~MainWindowDouble() { runtime::state().windows.erase(resolver_window_id); }
