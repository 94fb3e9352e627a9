#pragma once
// The live values of a control's own settings, by property number: filled
// from the kit's defaults and the stored settings block, read and written by
// the run time's property operations, and looked up by the control when it
// draws and reacts.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/settings_block.h"
#include "runtime/library.h"

namespace kit {

// A kit default for one own property.
struct SettingDefault {
  std::int32_t number;
  std::int32_t integer = 0;
  const char* text = nullptr;  // GBK
};

class SettingValues {
 public:
  // Values for a type with these own kinds: the defaults first, then what
  // the stored block holds.
  SettingValues(const std::vector<runtime::ValueKind>& own_kinds,
                const std::vector<SettingDefault>& defaults, const SettingsBlock& stored);

  std::int32_t integer(std::int32_t number) const { return slot(number).integer; }
  bool logical(std::int32_t number) const { return slot(number).integer != 0; }
  const std::string& text(std::int32_t number) const { return slot(number).text; }

  // The run time's raw read and write of own property `index` (number - 8).
  // A read's text or byte array stays owned here until the next write.
  runtime::RawValue read(std::int32_t index) const;
  void write(std::int32_t index, const runtime::RawValue& value);
  void set_text(std::int32_t number, std::string text) { slot(number).text = std::move(text); }

 private:
  struct Slot {
    runtime::ValueKind kind = runtime::ValueKind::integer;
    std::int32_t integer = 0;
    std::string text;
    std::vector<unsigned char> bytes;  // a byte array as laid out in a block: header, then data
  };
  Slot& slot(std::int32_t number) { return slots_.at(static_cast<std::size_t>(number - runtime::first_own_property)); }
  const Slot& slot(std::int32_t number) const {
    return slots_.at(static_cast<std::size_t>(number - runtime::first_own_property));
  }
  static void set_bytes(Slot& slot, const unsigned char* data, std::size_t count);

  std::vector<Slot> slots_;
};

}  // namespace kit
