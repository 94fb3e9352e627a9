// The kit's picture container: what is written reads back the same, and any
// malformed stored form gives no sets at all.

#include "kit/picture_set.h"

#include <gtest/gtest.h>

namespace {

// Covers awkward values: empty pictures, an empty kind and name, a non-ASCII kind, extreme codes,
// and a 70000-byte picture, larger than 65535 and so too long for a 16-bit length.
std::vector<kit::PictureSet> sample_sets() {
  return {
      {"kind", "first", {{1, 2, 3}, {}, {4}}, -3},
      {"\xBF\xD8\xD6\xC6", "", {}, 0x7FFFFFFF},
      {"", "third", {std::vector<unsigned char>(70000, 0xAB)}, -1},
  };
}

std::vector<kit::PictureSet> read(const std::vector<unsigned char>& bytes) {
  // Passes the vector's data pointer and size to the reader.
  return kit::read_picture_sets(bytes.data(), bytes.size());
}

TEST(PictureSet, ReadsBackWhatWasWritten) {
  std::vector<kit::PictureSet> sets = sample_sets();
  std::vector<kit::PictureSet> back = read(kit::write_picture_sets(sets));
  ASSERT_EQ(back.size(), sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].kind, sets[i].kind);
    EXPECT_EQ(back[i].name, sets[i].name);
    EXPECT_EQ(back[i].pictures, sets[i].pictures);
    EXPECT_EQ(back[i].code, sets[i].code);
  }
  // Zero bytes read as no sets, and so does a null pointer, even with a non-zero size.
  EXPECT_TRUE(read({}).empty());
  EXPECT_TRUE(kit::read_picture_sets(nullptr, 12).empty());
}

TEST(PictureSet, MalformedStoredFormsHoldNoSets) {
  const std::vector<unsigned char> good = kit::write_picture_sets(sample_sets());
  const std::vector<unsigned char> one = kit::write_picture_sets({{"k", "n", {{9, 9}}, -2}});
  // one: "PSET", n = 18, 01 00 'k', 01 00 'n', 01 00, 02 00 00 00 09 09, code
  auto changed = [](std::vector<unsigned char> bytes, std::size_t at, unsigned char value) {
    // at() throws for an offset outside the buffer, so a wrong offset fails the test instead of
    // writing past the end.
    bytes.at(at) = value;
    return bytes;
  };
  auto cut = [](std::vector<unsigned char> bytes, std::size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
  };
  auto appended = [](std::vector<unsigned char> bytes, std::vector<unsigned char> more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
  };
  // In one, byte 4 is the low byte of n, byte 8 is the kind's length, byte 14 is the picture count
  // and byte 16 is the low byte of the picture's size. So 19 claims a byte past the end, 17 leaves
  // the fields one byte too long, and 30 and 3 overrun the set.
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"wrong tag", changed(one, 0, 'X')},
      {"last set cut short", cut(good, 1)},
      {"set length past the end", changed(one, 4, 19)},
      {"set length shorter than its fields", changed(one, 4, 17)},
      {"kind runs past its set", changed(one, 8, 30)},
      {"more pictures than the set holds", changed(one, 14, 2)},
      {"picture runs past its set", changed(one, 16, 3)},
      {"a stray byte after the sets", appended(good, {0})},
      {"a second tag without a set", appended(one, {'P', 'S', 'E', 'T'})},
  };
  // The unspoiled form must read, so each refusal below comes from its single change.
  ASSERT_EQ(read(one).size(), 1u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A refusal is all or nothing: even when earlier sets are whole, as with the stray byte after
    // good, the result is empty.
    EXPECT_TRUE(read(c.bytes).empty());
  }
}

}  // namespace
