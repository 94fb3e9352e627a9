#pragma once
// The kit's storage form of a unit's settings, as the program's window
// definition holds them and the kit's unit types read them at creation.
//
// A block is a sequence of records, in any order:
//
//   2 bytes   property number, little-endian (8 and up: the type's own)
//   4 bytes   value length n, little-endian
//   n bytes   the value:
//               integer, colour, logical: 4 bytes, little-endian, signed
//               text: GBK bytes, without a terminating zero
//               byte array: the bytes themselves
//
// A number that the block does not hold takes the kit's default. A number
// appears at most once. A block is malformed when a record runs past the end,
// a number lies outside the type's own numbers, a number comes twice, or an
// integer value is not 4 bytes long.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/library.h"
#include "runtime/unit_numbers.h"

namespace kit {

// What to make of a block whose last record is cut short.
enum class ShortEnd {
  malformed,        // the block is refused
  keeps_defaults,   // the records before it count; the rest keep their defaults
};

class SettingsBlock {
 public:
  // Reads a block for a type whose own properties have these kinds (number
  // 8 first). Empty when the block is malformed.
  static std::optional<SettingsBlock> read(const unsigned char* data, std::size_t size,
                                           const std::vector<runtime::ValueKind>& own_kinds,
                                           ShortEnd short_end = ShortEnd::malformed);

  bool has(std::int32_t number) const { return values_.count(number) != 0; }
  std::int32_t integer(std::int32_t number, std::int32_t fallback) const;
  bool logical(std::int32_t number, bool fallback) const;
  std::string text(std::int32_t number, std::string_view fallback) const;
  std::vector<unsigned char> bytes(std::int32_t number) const;

 private:
  std::map<std::int32_t, std::string> values_;
};

// Writes a block; used where the window definitions are kept.
class SettingsWriter {
 public:
  SettingsWriter& integer(std::int32_t number, std::int32_t value);
  SettingsWriter& logical(std::int32_t number, bool value) { return integer(number, value ? 1 : 0); }
  SettingsWriter& text(std::int32_t number, std::string_view gbk);
  SettingsWriter& bytes(std::int32_t number, const void* data, std::size_t size);
  const std::vector<unsigned char>& block() const { return block_; }

 private:
  void record(std::int32_t number, const void* data, std::size_t size);
  std::vector<unsigned char> block_;
};

}  // namespace kit
