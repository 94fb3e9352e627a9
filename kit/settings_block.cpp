/*
 * Parses and writes the kit's settings blocks, flat runs of records that each hold a 2-byte
 * property number, a 4-byte length and that many value bytes. SettingsBlock::read walks the
 * records once, checks each against the caller's kinds table and keeps the value bytes in a map
 * keyed by number. The typed getters then decode from that map, falling back when a number is
 * absent. SettingsWriter appends records in the same layout, so its block can be read back.
 */
#include "kit/settings_block.h"

namespace kit {

namespace {

// Two bytes of property number plus four bytes of value length.
constexpr std::size_t record_header_size = 6;

// Assembles from the highest byte down, so bytes {0x34, 0x12} with count 2 give 0x1234; count must
// be at most 4.
std::uint32_t little_endian(const unsigned char* bytes, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

// Lowest byte first, matching little_endian.
void append_little_endian(std::vector<unsigned char>& out, std::uint32_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

std::optional<SettingsBlock> SettingsBlock::read(const unsigned char* data, std::size_t size,
                                                 const std::vector<runtime::ValueKind>& own_kinds,
                                                 ShortEnd short_end) {
  SettingsBlock block;
  std::size_t at = 0;
  while (at < size) {
    std::size_t left = size - at;
    // The length is read only when a whole header fits; otherwise the test below already fails on
    // the size.
    std::uint32_t length = left >= record_header_size ? little_endian(data + at + 2, 4) : 0;
    // Comparing against left minus the header, which cannot underflow once left is at least 6,
    // avoids adding a large length to at; e.g. size 10 and length 5 gives 5 > 4, a record cut
    // short.
    if (left < record_header_size || length > left - record_header_size) {
      // Only a cut-short record is tolerated; a bad number, size or duplicate still refuses the
      // block.
      if (short_end == ShortEnd::keeps_defaults) break;
      return std::nullopt;
    }
    auto number = static_cast<std::int32_t>(little_endian(data + at, 2));
    std::int32_t index = number - runtime::first_own_property;
    if (index < 0 || index >= static_cast<std::int32_t>(own_kinds.size())) return std::nullopt;
    runtime::ValueKind kind = own_kinds[static_cast<std::size_t>(index)];
    // Text and byte values may have any length, zero included.
    bool fixed_size = kind == runtime::ValueKind::integer || kind == runtime::ValueKind::logical;
    if (fixed_size && length != 4) return std::nullopt;
    const char* value = reinterpret_cast<const char*>(data + at + record_header_size);
    // A repeated number makes emplace fail, which refuses the whole block.
    if (!block.values_.emplace(number, std::string(value, length)).second) return std::nullopt;
    at += record_header_size + length;
  }
  return block;
}

std::int32_t SettingsBlock::integer(std::int32_t number, std::int32_t fallback) const {
  auto found = values_.find(number);
  // A value of another size, a text or byte record, reads as the fallback too.
  if (found == values_.end() || found->second.size() != 4) return fallback;
  // Bytes FF FF FF FF read as -1.
  return static_cast<std::int32_t>(
      little_endian(reinterpret_cast<const unsigned char*>(found->second.data()), 4));
}

bool SettingsBlock::logical(std::int32_t number, bool fallback) const {
  // Any nonzero stored integer is true.
  return integer(number, fallback ? 1 : 0) != 0;
}

std::string SettingsBlock::text(std::int32_t number, std::string_view fallback) const {
  auto found = values_.find(number);
  if (found == values_.end()) return std::string(fallback);
  // A text ends at its first zero byte, as every text does.
  return found->second.substr(0, found->second.find('\0'));
}

// An absent number and an empty record both give an empty vector; has() tells them apart.
std::vector<unsigned char> SettingsBlock::bytes(std::int32_t number) const {
  auto found = values_.find(number);
  if (found == values_.end()) return {};
  return {found->second.begin(), found->second.end()};
}

// Writing the same number twice yields a block that read refuses.
void SettingsWriter::record(std::int32_t number, const void* data, std::size_t size) {
  append_little_endian(block_, static_cast<std::uint32_t>(number), 2);
  append_little_endian(block_, static_cast<std::uint32_t>(size), 4);
  const auto* bytes = static_cast<const unsigned char*>(data);
  block_.insert(block_.end(), bytes, bytes + size);
}

SettingsWriter& SettingsWriter::integer(std::int32_t number, std::int32_t value) {
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
  record(number, bytes, 4);
  return *this;
}

SettingsWriter& SettingsWriter::text(std::int32_t number, std::string_view gbk) {
  record(number, gbk.data(), gbk.size());
  return *this;
}

SettingsWriter& SettingsWriter::bytes(std::int32_t number, const void* data, std::size_t size) {
  record(number, data, size);
  return *this;
}

}  // namespace kit
