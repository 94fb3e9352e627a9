/*
 * Writes picture sets into the tagged, length-prefixed layout described in the header and reads
 * them back. The writer builds each set's body first so that its byte count can come before it.
 * The reader gives each set's n bytes to a separate Reader, so a field that runs past its set
 * fails there rather than reading into the next set. A failure at any set discards every set read
 * so far.
 */
#include "kit/picture_set.h"

#include <cstring>

namespace kit {

namespace {

constexpr char set_tag[4] = {'P', 'S', 'E', 'T'};

// Writes the low `count` bytes of value, least significant first; with count 2, 0x1234 becomes 34
// 12.
void put(std::vector<unsigned char>& out, std::uint32_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void put_bytes(std::vector<unsigned char>& out, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

// Reads fields from a byte range; every read fails once one has run past
// the end.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : at_(data), left_(size) {}

  bool number(std::size_t count, std::uint32_t& value) {
    if (left_ < count) return fail();
    value = 0;
    // Builds the number from its last byte down, so the bytes 34 12 with count 2 give 0x1234.
    for (std::size_t i = count; i-- > 0;) value = value << 8 | at_[i];
    skip(count);
    return true;
  }
  bool bytes(std::size_t count, const unsigned char*& start) {
    if (left_ < count) return fail();
    start = at_;
    skip(count);
    return true;
  }
  bool text(std::size_t length_size, std::string& out) {
    std::uint32_t length = 0;
    const unsigned char* start = nullptr;
    // The length's own bytes come first; the text is taken as is, with no terminating zero.
    if (!number(length_size, length) || !bytes(length, start)) return false;
    out.assign(reinterpret_cast<const char*>(start), length);
    return true;
  }
  std::size_t left() const { return left_; }

 private:
  bool fail() {
    // Setting what is left to zero makes every later read fail and ends the loop in
    // read_picture_sets.
    left_ = 0;
    return false;
  }
  void skip(std::size_t count) {
    at_ += count;
    left_ -= count;
  }
  const unsigned char* at_;
  std::size_t left_;
};

bool read_set_body(Reader& body, PictureSet& set) {
  std::uint32_t count = 0, code = 0;
  if (!body.text(2, set.kind) || !body.text(2, set.name) || !body.number(2, count)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    const unsigned char* start = nullptr;
    if (!body.number(4, length) || !body.bytes(length, start)) return false;
    set.pictures.emplace_back(start, start + length);
  }
  if (!body.number(4, code)) return false;
  set.code = static_cast<std::int32_t>(code);
  // Bytes left over after the code mean the set's fields do not fill its n bytes, which counts as
  // malformed.
  return body.left() == 0;
}

}  // namespace

std::vector<unsigned char> write_picture_sets(const std::vector<PictureSet>& sets) {
  std::vector<unsigned char> out;
  for (const PictureSet& set : sets) {
    std::vector<unsigned char> body;
    put(body, static_cast<std::uint32_t>(set.kind.size()), 2);
    put_bytes(body, set.kind.data(), set.kind.size());
    put(body, static_cast<std::uint32_t>(set.name.size()), 2);
    put_bytes(body, set.name.data(), set.name.size());
    put(body, static_cast<std::uint32_t>(set.pictures.size()), 2);
    for (const auto& picture : set.pictures) {
      put(body, static_cast<std::uint32_t>(picture.size()), 4);
      put_bytes(body, picture.data(), picture.size());
    }
    put(body, static_cast<std::uint32_t>(set.code), 4);
    put_bytes(out, set_tag, sizeof set_tag);
    put(out, static_cast<std::uint32_t>(body.size()), 4);
    put_bytes(out, body.data(), body.size());
  }
  return out;
}

std::vector<PictureSet> read_picture_sets(const unsigned char* data, std::size_t size) {
  std::vector<PictureSet> sets;
  // A null pointer is read as empty input and gives no sets.
  Reader reader(data, data ? size : 0);
  while (reader.left() > 0) {
    const unsigned char* tag = nullptr;
    std::uint32_t length = 0;
    const unsigned char* body = nullptr;
    if (!reader.bytes(sizeof set_tag, tag) || std::memcmp(tag, set_tag, sizeof set_tag) != 0 ||
        !reader.number(4, length) || !reader.bytes(length, body))
      return {};
    Reader body_reader(body, length);
    PictureSet set;
    if (!read_set_body(body_reader, set)) return {};
    sets.push_back(std::move(set));
  }
  return sets;
}

}  // namespace kit
