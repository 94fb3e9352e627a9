#pragma once
// A loaded window made by hand, with units whose type has one own property
// of each value kind, for the control layer's tests without a display.

#include <memory>
#include <string>
#include <vector>

#include "runtime/loaded_window.h"
#include "text/text.h"

namespace test_units {

constexpr std::uint32_t window_id = 0x52000001;
constexpr std::uint32_t entry_id = 0x06000000;
constexpr std::uint32_t live_unit = 0x16000001;    // created
constexpr std::uint32_t dead_unit = 0x16000002;    // its live part is gone
constexpr std::uint32_t quiet_unit = 0x16000003;   // of a type that raises no events

// Own properties 8 integer, 9 logical, 10 text, 11 byte array.
class FakeInstance : public runtime::UnitInstance {
 public:
  std::int32_t integer = 0;
  std::int32_t logical = 0;
  std::string text;
  std::vector<unsigned char> bytes;
  runtime::RawValue last_write;  // what the last write handed over
  platform::Place live_place{1, 2, 3, 4};
  bool is_visible = true;
  bool is_disabled = false;
  ByteArray* bytes_block = nullptr;

  ~FakeInstance() override { free_bytes(); }

  runtime::RawValue read(std::int32_t index) override {
    runtime::RawValue raw;
    switch (index) {
      case 0: raw.integer = integer; break;
      case 1: raw.integer = logical; break;
      case 2: raw.text = text.c_str(); break;
      default:
        free_bytes();
        bytes_block = make_byte_array(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        raw.bytes = bytes_block;
    }
    return raw;
  }
  runtime::WriteAnswer write(std::int32_t index, const runtime::RawValue& value) override {
    last_write = value;
    switch (index) {
      case 0: integer = value.integer; break;
      case 1: logical = value.integer; break;
      case 2: text = value.text ? value.text : "(null)"; break;
      default: {
        const unsigned char* data = byte_array_data(value.bytes);
        bytes.assign(data, data + byte_array_count(value.bytes));
      }
    }
    return runtime::WriteAnswer::done;
  }
  platform::Place place() const override { return live_place; }
  void set_place(const platform::Place& place) override { live_place = place; }
  bool visible() const override { return is_visible; }
  void set_visible(bool visible) override { is_visible = visible; }
  bool disabled() const override { return is_disabled; }
  void set_disabled(bool disabled) override { is_disabled = disabled; }

 private:
  void free_bytes();
};

// The fixture's window table: one window with its own entry and three units.
struct FakeWindow {
  runtime::UnitType type{"Fake",
                         {runtime::ValueKind::integer, runtime::ValueKind::logical,
                          runtime::ValueKind::text, runtime::ValueKind::bytes},
                         true,
                         nullptr};
  runtime::UnitType quiet_type{"Quiet", {}, false, nullptr};
  runtime::WindowTable windows;
  FakeInstance* live = nullptr;

  FakeWindow();
  runtime::Unit& unit(std::uint32_t id) { return *windows[window_id]->find_unit(id); }
};

}  // namespace test_units
