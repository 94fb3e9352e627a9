/*
 * Tests for the plain-byte operations: making texts from byte arrays or other texts, joining them,
 * counting bytes and slicing. Each result is wrapped through own, and "<absent>" marks a case that
 * expects null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/owned_text.h"
#include "text/text.h"

namespace {

OwnedText own(char* text) { return OwnedText(text); }

struct ByteArrayCase {
  std::string bytes;
  std::string expected;  // "<absent>" when no text results
};

}  // namespace

// A byte array may hold zeros, but make_text copies only up to the first one, so a leading zero
// leaves nothing and gives null. The arrays are plain blocks and go back through free_block.
TEST(MakeText, FromByteArrayStopsAtTheFirstZero) {
  const std::vector<ByteArrayCase> cases = {
      {"", "<absent>"},
      {std::string("a\0b", 3), "a"},
      {std::string("\0ab", 3), "<absent>"},
      {"ab", "ab"},
      {"\xB0\xA1\x41", "\xB0\xA1\x41"},  // no code-page conversion
  };
  for (const auto& c : cases) {
    ByteArray* array = make_byte_array(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
    EXPECT_EQ(content(own(make_text(array))), c.expected) << c.bytes.size() << " bytes";
    free_block(array);
  }
  // The cast selects the ByteArray overload; a bare nullptr would be ambiguous between the two
  // make_text overloads.
  EXPECT_EQ(make_text(static_cast<const ByteArray*>(nullptr)), nullptr);
}

TEST(MakeText, FromTextIsANewCopyOrAbsent) {
  const char original[] = "abc";
  OwnedText copy = own(make_text(original));
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_NE(copy.get(), original);
  EXPECT_EQ(content(copy), "abc");
  EXPECT_EQ(make_text(""), nullptr);
  EXPECT_EQ(make_text(static_cast<const char*>(nullptr)), nullptr);
}

// join_texts allocates total + 1 bytes even when the total is 0. Two absent parts therefore still
// give a block that holds only the terminator, unlike make_text, which returns null.
TEST(JoinTexts, AlwaysGivesABlock) {
  OwnedText both_absent = own(join_texts({nullptr, nullptr}));
  ASSERT_NE(both_absent.get(), nullptr);
  EXPECT_EQ(content(both_absent), "");
  EXPECT_EQ(content(own(join_texts({"ab", nullptr}))), "ab");
  // The literal is split because a hex escape would otherwise take the following 'c' as one more
  // hex digit.
  EXPECT_EQ(content(own(join_texts({"", "ab", "\xB0\xA1", "c"}))), "ab\xB0\xA1" "c");

  const char part[] = "solo";
  OwnedText one = own(join_texts({part}));
  EXPECT_NE(one.get(), part);
  EXPECT_EQ(content(one), "solo");
}

TEST(CountBytes, CountsBytesNotCharacters) {
  EXPECT_EQ(count_bytes(nullptr), 0);
  EXPECT_EQ(count_bytes(""), 0);
  EXPECT_EQ(count_bytes("\xB0\xA1\x41"), 3);
  EXPECT_EQ(count_bytes("\xE4\xB8\xAD"), 3);
}

// The count is clipped to length - start + 1. Start 6 of "abcdef" gives one byte, and INT32_MAX is
// clipped by a comparison, so no addition can overflow.
TEST(SliceText, CutsPlainBytesAndIsAbsentOutsideTheText) {
  struct Case {
    const char* text;
    int32_t start, count;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"abcdef", 3, 2, "cd"},
      {"abcdef", 6, 5, "f"},
      {"abcdef", 1, 100, "abcdef"},
      {"abcdef", 1, INT32_MAX, "abcdef"},
      {"abcdef", 7, 1, "<absent>"},
      {"abcdef", 0, 2, "<absent>"},
      {"abcdef", -3, 2, "<absent>"},
      {"abcdef", 2, 0, "<absent>"},
      {"abcdef", 2, -1, "<absent>"},
      {"", 1, 1, "<absent>"},
      {nullptr, 1, 1, "<absent>"},
      {"\xB0\xA1", 1, 1, "\xB0"},  // may cut a two-byte character in half
  };
  for (const auto& c : cases)
    EXPECT_EQ(content(own(slice_text(c.text, c.start, c.count))), c.expected)
        << content(c.text) << " from " << c.start << " count " << c.count;
}
