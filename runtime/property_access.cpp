/*
 * Reads and writes unit properties by number. Numbers 0 to 7 are common properties handled here:
 * place, tag, visibility, disabled state and mouse pointer, taken from the live unit or from the
 * stored values. Numbers 8 and up are passed to the unit's instance after conversion by the kind
 * its type declares. An integer travels in the slot itself, while texts and byte arrays go in
 * blocks; every read hands out a new block.
 */
#include "runtime/property_access.h"

#include "runtime/fatal_messages.h"
#include "runtime/runtime_error.h"
#include "runtime/unit_numbers.h"
#include "text/text.h"

namespace runtime {

namespace {

// What a write of an absent text or byte array hands the unit instead.
const char empty_text_value[] = "";
const unsigned char empty_bytes_value[byte_array_header_size] = {1, 0, 0, 0, 0, 0, 0, 0};

Unit& find_addressed_unit(WindowTable& windows, std::uint32_t window_id, std::uint32_t unit_id,
                          std::int32_t number) {
  LoadedWindow* window = find_window(windows, window_id);
  if (!window) runtime_error(fatal::property_window_not_loaded);
  Unit* unit = window->find_unit(unit_id);
  if (!unit) runtime_error(fatal::property_unit_not_found);
  // The window's own entry has no type, so its count is 8 and any own number is out of range for
  // it.
  if (number < 0 || number >= unit->property_count())
    runtime_error(fatal::property_number_out_of_range);
  // Common numbers fall back on stored values, but own numbers need a live part, e.g. number 9 on
  // a uncreated unit.
  if (number >= first_own_property && !unit->instance) runtime_error(fatal::unit_window_missing);
  return *unit;
}

// A text read hands over a new block of its own, absent when empty.
PropertySlot text_copy(const char* text) { return slot_of_text(make_text(text)); }

PropertySlot bytes_copy(const unsigned char* data, std::size_t count) {
  // An empty array reads as slot 0, the same as an absent one.
  if (count == 0) return 0;
  return slot_of_bytes(make_byte_array(data, static_cast<std::int32_t>(count)));
}

PropertySlot convert_raw(ValueKind kind, const RawValue& raw) {
  switch (kind) {
    // The bits are kept as they are, so -1 reads as 0xFFFFFFFF.
    case ValueKind::integer: return static_cast<std::uint32_t>(raw.integer);
    // Only exactly 1 reads as true: a stored 2 reads as 0, while a write turns any nonzero value
    // into 1.
    case ValueKind::logical: return raw.integer == 1 ? 1 : 0;
    case ValueKind::text: return text_copy(raw.text);
    case ValueKind::bytes:
      return bytes_copy(byte_array_data(raw.bytes), static_cast<std::size_t>(byte_array_count(raw.bytes)));
  }
  return 0;
}

RawValue raw_of_slot(ValueKind kind, PropertySlot value) {
  RawValue raw;
  switch (kind) {
    case ValueKind::integer: raw.integer = static_cast<std::int32_t>(value); break;
    case ValueKind::logical: raw.integer = static_cast<std::int32_t>(value) != 0 ? 1 : 0; break;
    case ValueKind::text:
      // An absent text or array is lent as an empty value, so the unit never receives null.
      raw.text = text_of_slot(value) ? text_of_slot(value) : empty_text_value;
      break;
    case ValueKind::bytes:
      raw.bytes = bytes_of_slot(value) ? bytes_of_slot(value)
                                       : reinterpret_cast<const ByteArray*>(empty_bytes_value);
      break;
  }
  return raw;
}

// Left, top, width or height of a place, by property number 0 to 3.
int& place_field(platform::Place& place, std::int32_t number) {
  // Any number other than 0 to 2 yields height; the callers pass only 0 to 3.
  return number == 0 ? place.left : number == 1 ? place.top : number == 2 ? place.width : place.height;
}

PropertySlot read_common(const Unit& unit, std::int32_t number) {
  const UnitInstance* live = unit.instance.get();
  platform::Place place = live ? live->place() : unit.stored_place;
  switch (number) {
    case 0: return place.left;
    case 1: return place.top;
    case 2: return place.width;
    case 3: return place.height;
    case 4: return text_copy(unit.tag.c_str());
    case 5: return (live ? live->visible() : unit.visible) ? 1 : 0;
    case 6: return (live ? live->disabled() : unit.disabled) ? 1 : 0;
    // Only number 7, the mouse pointer, reaches here, since find_addressed_unit keeps the number
    // below 8 for common properties.
    default: return bytes_copy(unit.pointer.data(), unit.pointer.size());
  }
}

void write_common(Unit& unit, std::int32_t number, PropertySlot value) {
  UnitInstance* live = unit.instance.get();
  auto integer = static_cast<std::int32_t>(value);
  if (number <= 3) {
    // The stored place takes the value even when the unit is live. For a live unit the other three
    // fields come from its current place, so a width of 200 written to (10,20,100,30) gives
    // (10,20,200,30).
    place_field(unit.stored_place, number) = integer;
    if (live) {
      platform::Place now = live->place();
      place_field(now, number) = integer;
      live->set_place(now);
    }
    return;
  }
  switch (number) {
    case 4: {
      const char* text = text_of_slot(value);
      // A null slot clears the tag.
      unit.tag = text ? text : "";
      return;
    }
    case 5:
      unit.visible = integer != 0;
      if (live) live->set_visible(unit.visible);
      return;
    case 6:
      unit.disabled = integer != 0;
      if (live) live->set_disabled(unit.disabled);
      return;
    default: {
      const ByteArray* bytes = bytes_of_slot(value);
      const unsigned char* data = byte_array_data(bytes);
      unit.pointer.assign(data, data + byte_array_count(bytes));
      return;
    }
  }
}

}  // namespace

PropertySlot read_unit_property(WindowTable& windows, std::uint32_t window_id,
                                std::uint32_t unit_id, std::int32_t number, std::int32_t) {
  Unit& unit = find_addressed_unit(windows, window_id, unit_id, number);
  if (number < first_own_property) return read_common(unit, number);
  // Number 10 becomes index 2; the unit's raw view is copied into a new slot.
  return convert_raw(unit.own_kind(number), unit.instance->read(number - first_own_property));
}

WriteAnswer write_unit_property(WindowTable& windows, std::uint32_t window_id,
                                std::uint32_t unit_id, std::int32_t number, std::int32_t,
                                PropertySlot value) {
  Unit& unit = find_addressed_unit(windows, window_id, unit_id, number);
  if (number < first_own_property) {
    write_common(unit, number, value);
    return WriteAnswer::done;
  }
  // The converted value points into the caller's slot for the length of the call. A recreate
  // answer is returned, not acted on.
  return unit.instance->write(number - first_own_property, raw_of_slot(unit.own_kind(number), value));
}

}  // namespace runtime
