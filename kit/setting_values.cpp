/*
 * Fills a control's setting slots in three passes: one slot per own kind, then the kit defaults,
 * then whatever the stored block holds, each pass overriding the one before it. Byte arrays are
 * kept in the header-plus-data layout of a block, so read can hand out a pointer straight into the
 * slot.
 */
#include "kit/setting_values.h"

#include "text/text.h"

namespace kit {

SettingValues::SettingValues(const std::vector<runtime::ValueKind>& own_kinds,
                             const std::vector<SettingDefault>& defaults, const SettingsBlock& stored) {
  for (runtime::ValueKind kind : own_kinds) {
    Slot slot;
    slot.kind = kind;
    slots_.push_back(std::move(slot));
  }
  for (const SettingDefault& d : defaults) {
    Slot& s = slot(d.number);
    s.integer = d.integer;
    // A default with no text leaves the slot's text empty.
    if (d.text) s.text = d.text;
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // Slot i holds property number i + first_own_property; a property missing from the block keeps
    // its default.
    auto number = static_cast<std::int32_t>(i) + runtime::first_own_property;
    if (!stored.has(number)) continue;
    Slot& s = slots_[i];
    switch (s.kind) {
      case runtime::ValueKind::integer:
      case runtime::ValueKind::logical: s.integer = stored.integer(number, s.integer); break;
      case runtime::ValueKind::text: s.text = stored.text(number, s.text); break;
      case runtime::ValueKind::bytes: {
        std::vector<unsigned char> data = stored.bytes(number);
        set_bytes(s, data.data(), data.size());
        break;
      }
    }
  }
}

void SettingValues::set_bytes(Slot& slot, const unsigned char* data, std::size_t count) {
  slot.bytes.clear();
  // An empty array stays an empty vector, and read then leaves the raw value's byte pointer unset.
  if (count == 0) return;
  auto n = static_cast<std::uint32_t>(count);
  // The header is the four bytes 1 0 0 0, then the count little-endian; for example, 300 bytes
  // give 2C 01 00 00.
  const unsigned char header[byte_array_header_size] = {
      1, 0, 0, 0, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
      static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
  slot.bytes.assign(header, header + byte_array_header_size);
  slot.bytes.insert(slot.bytes.end(), data, data + count);
}

runtime::RawValue SettingValues::read(std::int32_t index) const {
  const Slot& s = slots_.at(static_cast<std::size_t>(index));
  runtime::RawValue raw;
  raw.integer = s.integer;
  if (s.kind == runtime::ValueKind::text) raw.text = s.text.c_str();
  if (s.kind == runtime::ValueKind::bytes && !s.bytes.empty())
    raw.bytes = reinterpret_cast<const ByteArray*>(s.bytes.data());
  return raw;
}

void SettingValues::write(std::int32_t index, const runtime::RawValue& value) {
  Slot& s = slots_.at(static_cast<std::size_t>(index));
  switch (s.kind) {
    case runtime::ValueKind::integer:
    case runtime::ValueKind::logical: s.integer = value.integer; break;
    // A null text is stored as an empty string.
    case runtime::ValueKind::text: s.text = value.text ? value.text : ""; break;
    case runtime::ValueKind::bytes:
      set_bytes(s, byte_array_data(value.bytes), static_cast<std::size_t>(byte_array_count(value.bytes)));
      break;
  }
}

}  // namespace kit
