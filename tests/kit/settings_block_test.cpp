// The kit's storage form of unit settings: what a written block reads back
// as, and which blocks are refused.

#include "kit/settings_block.h"

#include <gtest/gtest.h>

#include "common/case_name.h"
#include "kit/setting_values.h"
#include "text/block.h"
#include "text/text.h"

namespace {

using runtime::ValueKind;
using Bytes = std::vector<unsigned char>;

// Own properties 8 integer, 9 logical, 10 text, 11 byte array.
const std::vector<ValueKind> kinds = {ValueKind::integer, ValueKind::logical, ValueKind::text,
                                      ValueKind::bytes};

// Property 9 is never written, so has(9) is false and logical(9, true) returns its fallback. The
// text and the blob, which includes zero and 255 bytes, must come back byte for byte.
TEST(SettingsBlock, WrittenValuesReadBackAndMissingOnesTakeTheFallback) {
  const unsigned char blob[] = {0, 1, 2, 0, 255};
  Bytes block = kit::SettingsWriter()
                    .integer(8, -123456789)
                    .text(10, "\xBD\xE2\xCE\xF6")
                    .bytes(11, blob, sizeof blob)
                    .block();
  auto read = kit::SettingsBlock::read(block.data(), block.size(), kinds);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->integer(8, 0), -123456789);
  EXPECT_FALSE(read->has(9));
  EXPECT_TRUE(read->logical(9, true));
  EXPECT_EQ(read->text(10, ""), "\xBD\xE2\xCE\xF6");
  EXPECT_EQ(read->bytes(11), Bytes(blob, blob + sizeof blob));
}

TEST(SettingsBlock, AnEmptyBlockHoldsNothing) {
  // A null pointer with size 0 reads as an empty block rather than being refused, so every getter
  // returns its fallback.
  auto read = kit::SettingsBlock::read(nullptr, 0, kinds);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->text(10, "default"), "default");
}

TEST(SettingsBlock, ATextEndsAtItsFirstZeroByte) {
  // The explicit length 5 writes the zero byte and "cd" into the block; reading stops at the zero
  // and yields "ab".
  Bytes block = kit::SettingsWriter().text(10, std::string_view("ab\0cd", 5)).block();
  auto read = kit::SettingsBlock::read(block.data(), block.size(), kinds);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->text(10, ""), "ab");
}

struct Malformed {
  std::string what;
  Bytes block;
};

// Appends bytes to a copy of block. The malformed cases use it to add a partial record header
// after a valid record.
Bytes with(Bytes block, std::initializer_list<unsigned char> more) {
  block.insert(block.end(), more);
  return block;
}

class MalformedBlock : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedBlock, IsRefused) {
  const Bytes& block = GetParam().block;
  EXPECT_FALSE(kit::SettingsBlock::read(block.data(), block.size(), kinds));
}

// A valid one-record block for property 8. The malformed cases truncate it or extend it.
const Bytes one_integer = kit::SettingsWriter().integer(8, 7).block();

// The refusals cover these cases: truncation, numbers outside 8 to 11 (12 is past the four kinds),
// a repeated number, byte counts that do not fit an integer or logical kind, and a length field
// far beyond the data.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedBlock,
    testing::Values(
        Malformed{"value runs past the end", Bytes(one_integer.begin(), one_integer.end() - 1)},
        Malformed{"header cut short", with(one_integer, {9, 0, 4})},
        Malformed{"number below the own numbers", kit::SettingsWriter().integer(7, 1).block()},
        Malformed{"number beyond the type", kit::SettingsWriter().integer(12, 1).block()},
        Malformed{"number twice", kit::SettingsWriter().integer(8, 1).integer(8, 2).block()},
        Malformed{"integer of three bytes", kit::SettingsWriter().bytes(8, "abc", 3).block()},
        Malformed{"logical of one byte", kit::SettingsWriter().bytes(9, "\1", 1).block()},
        Malformed{"length far past the end", Bytes{10, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}}),
    NameByWhat());

// Dropping the last two bytes cuts the text record. A default read refuses the whole block, while
// ShortEnd::keeps_defaults keeps the integer read before the cut and leaves property 10 absent.
TEST(SettingsBlock, ABlockThatEndsEarlyKeepsTheRestAtDefaultsWhenAsked) {
  Bytes block = kit::SettingsWriter().integer(8, 5).text(10, "title").block();
  block.resize(block.size() - 2);  // the text record is cut short
  EXPECT_FALSE(kit::SettingsBlock::read(block.data(), block.size(), kinds));
  auto read = kit::SettingsBlock::read(block.data(), block.size(), kinds, kit::ShortEnd::keeps_defaults);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->integer(8, 0), 5);
  EXPECT_FALSE(read->has(10));
}

// The defaults list pairs property numbers with values, and a text default is given as a third
// element. integer() and logical() take property numbers, but read() and write() take the
// zero-based index into kinds, so 2 is property 10 and 3 is property 11.
TEST(SettingValues, DefaultsThenStoredValuesAndRawReadsAndWrites) {
  Bytes block = kit::SettingsWriter().integer(8, 42).block();
  auto read = kit::SettingsBlock::read(block.data(), block.size(), kinds);
  ASSERT_TRUE(read);
  kit::SettingValues values(kinds, {{8, 1}, {9, 1}, {10, 0, "*"}}, *read);
  EXPECT_EQ(values.integer(8), 42);  // stored beats default
  EXPECT_TRUE(values.logical(9));
  EXPECT_STREQ(values.read(2).text, "*");
  EXPECT_EQ(values.read(3).bytes, nullptr);  // an empty byte array reads as absent

  const unsigned char data[] = {9, 8, 7};
  ByteArray* array = make_byte_array(data, 3);
  runtime::RawValue raw;
  raw.bytes = array;
  values.write(3, raw);
  free_block(array);  // the values keep a copy of their own
  // Reading after free_block shows the written array survives: its count is 3 and its last byte is
  // 7.
  const ByteArray* kept = values.read(3).bytes;
  ASSERT_EQ(byte_array_count(kept), 3);
  EXPECT_EQ(byte_array_data(kept)[2], 7);

  raw.text = nullptr;
  values.write(2, raw);  // an absent text empties it
  EXPECT_STREQ(values.read(2).text, "");
}

}  // namespace
