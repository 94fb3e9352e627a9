/*
 * Checks the conversions between UTF-8 and Latin-1 and the UTF-8 encoder. utf8_to_latin1 keeps
 * code points up to 0xFF as one byte each and writes one '?' for each character above that and for
 * each byte it cannot decode. latin1_to_utf8 widens every byte to its own code point. append_utf8
 * and utf8_sequence_length must agree on how long each encoding is.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include "common/case_name.h"

namespace {

struct Latin1Case {
  std::string what;
  std::string utf8;
  std::string latin1;
};

class Utf8ToLatin1Test : public testing::TestWithParam<Latin1Case> {};

TEST_P(Utf8ToLatin1Test, KeepsLatin1AndMarksTheRest) {
  EXPECT_EQ(platform::utf8_to_latin1(GetParam().utf8), GetParam().latin1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToLatin1Test,
    testing::Values(Latin1Case{"ascii", "abc\n", "abc\n"},
                    Latin1Case{"first and last of latin1", "\xC2\x80\xC3\xBF", "\x80\xFF"},
                    Latin1Case{"accented", "caf\xC3\xA9", "caf\xE9"},
                    Latin1Case{"chinese beyond latin1", "a错b", "a?b"},
                    Latin1Case{"two-byte beyond latin1", "\xC4\x80", "?"},
                    Latin1Case{"invalid bytes one mark each", "\xFF\xC3" "x", "??x"}),
    NameByWhat());

TEST(Latin1ToUtf8, EveryByteIsItsCodePoint) {
  EXPECT_EQ(platform::latin1_to_utf8("caf\xE9 \x80\xFF"), "caf\xC3\xA9 \xC2\x80\xC3\xBF");
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  // Feeding all 256 byte values through latin1_to_utf8 and back must return them unchanged, so no
  // Latin-1 byte is lost or marked on the way.
  EXPECT_EQ(platform::utf8_to_latin1(platform::latin1_to_utf8(all)), all);
}

}  // namespace

namespace {

TEST(AppendUtf8, EncodesEachLengthAtItsBounds) {
  struct Case {
    char32_t code_point;
    const char* utf8;
  };
  // The pairs straddle each length change: 0x7F and 0x80 (one to two bytes), 0x7FF and 0x800 (two
  // to three), 0xFFFF and 0x10000 (three to four), with 0x10FFFF as the top four-byte value.
  const Case cases[] = {{U'A', "A"},          {0x7F, "\x7F"},          {0x80, "\xC2\x80"},
                        {0x7FF, "\xDF\xBF"},  {0x800, "\xE0\xA0\x80"}, {U'错', "错"},
                        {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"},
                        {0x1F600, "\xF0\x9F\x98\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
  for (const Case& c : cases) {
    std::string out;
    platform::append_utf8(out, c.code_point);
    EXPECT_EQ(out, c.utf8) << "U+" << std::hex << static_cast<unsigned>(c.code_point);
    // The length read back from the first byte has to match the number of bytes append_utf8 wrote.
    EXPECT_EQ(platform::utf8_sequence_length(out, 0), out.size());
  }
}

}  // namespace
