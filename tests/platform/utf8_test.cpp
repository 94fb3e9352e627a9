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
  EXPECT_EQ(platform::utf8_to_latin1(platform::latin1_to_utf8(all)), all);
}

}  // namespace
