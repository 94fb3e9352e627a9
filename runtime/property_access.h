#pragma once
// Reading and writing unit properties by number.
//
// A value travels in a 64-bit slot: integers and logicals in the lower 32
// bits, texts and byte arrays as their address. A read hands the caller a new
// text or byte array (absent when empty) that the caller releases with
// free_block; a write only borrows what it is given.

#include <cstdint>

#include "runtime/loaded_window.h"

namespace runtime {

using PropertySlot = std::int64_t;

inline PropertySlot slot_of_text(const char* text) {
  return static_cast<PropertySlot>(reinterpret_cast<std::intptr_t>(text));
}
inline char* text_of_slot(PropertySlot slot) {
  return reinterpret_cast<char*>(static_cast<std::intptr_t>(slot));
}
inline PropertySlot slot_of_bytes(const ByteArray* bytes) {
  return static_cast<PropertySlot>(reinterpret_cast<std::intptr_t>(bytes));
}
inline ByteArray* bytes_of_slot(PropertySlot slot) {
  return reinterpret_cast<ByteArray*>(static_cast<std::intptr_t>(slot));
}

// Reads property `number` of the unit. Numbers 0-7 (left, top, width, height,
// tag, visible, disabled, mouse pointer) are common to every unit; 8 and up
// are the type's own. Ends the program with a fatal error when the window is
// not loaded, the unit is missing, the number is beyond the type's count, or
// a number from 8 on finds no live unit. `sub_field` selects a member of a
// compound value; no kind here has members, so it is not looked at.
PropertySlot read_unit_property(WindowTable& windows, std::uint32_t window_id,
                                std::uint32_t unit_id, std::int32_t number, std::int32_t sub_field);

// Writes property `number`; the same failures as a read end the program. The
// unit's answer is returned: `recreate` asks the caller to rebuild it.
WriteAnswer write_unit_property(WindowTable& windows, std::uint32_t window_id,
                                std::uint32_t unit_id, std::int32_t number, std::int32_t sub_field,
                                PropertySlot value);

}  // namespace runtime
