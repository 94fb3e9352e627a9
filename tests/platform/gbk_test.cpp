#include "platform/gbk.h"

#include <gtest/gtest.h>

#include "common/case_name.h"

namespace {

TEST(GbkToUtf8, ConvertsChineseAndKeepsAscii) {
  // "错误" and "载入启动窗口失败" in GBK.
  EXPECT_EQ(platform::gbk_to_utf8("\xB4\xED\xCE\xF3"), "错误");
  EXPECT_EQ(platform::gbk_to_utf8("\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC"),
            "载入启动窗口失败");
  EXPECT_EQ(platform::gbk_to_utf8("abc\r\n!"), "abc\r\n!");
  EXPECT_EQ(platform::gbk_to_utf8(""), "");
}

TEST(GbkToUtf8, BadBytesAreMarkedAndTheRestKept) {
  // A lead byte cut off at the end, and one followed by a byte that cannot
  // follow it: each gives U+FFFD and the conversion goes on.
  EXPECT_EQ(platform::gbk_to_utf8("ok\xB4"), "ok\xEF\xBF\xBD");
  EXPECT_EQ(platform::gbk_to_utf8(std::string("\xB4\x7F" "x", 3)), "\xEF\xBF\xBD\x7Fx");
}

TEST(GbkToUtf8, TheEuroSignGoesBothWays) {
  // Code page 936 has the euro sign as the single byte 0x80.
  EXPECT_EQ(platform::gbk_to_utf8("a\x80 b"), "a\xE2\x82\xAC b");
  EXPECT_EQ(platform::utf8_to_gbk("\xE2\x82\xAC"), "\x80");
}

TEST(GbkToUtf8, LongTextsComeThroughWhole) {
  std::string gbk;
  for (int i = 0; i < 1000; ++i) gbk += "\xB4\xED";  // "错" a thousand times
  std::string utf8 = platform::gbk_to_utf8(gbk);
  EXPECT_EQ(utf8.size(), 3000u);
  EXPECT_EQ(utf8.substr(0, 3), "错");
}

}  // namespace

namespace {

struct Utf8ToGbkCase {
  std::string what;
  std::string utf8;
  std::string gbk;
};

class Utf8ToGbkTest : public testing::TestWithParam<Utf8ToGbkCase> {};

TEST_P(Utf8ToGbkTest, ConvertsAndMarksWhatCannotBeConverted) {
  EXPECT_EQ(platform::utf8_to_gbk(GetParam().utf8), GetParam().gbk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToGbkTest,
    testing::Values(
        Utf8ToGbkCase{"empty", "", ""},
        Utf8ToGbkCase{"ascii and line ends", "abc\r\n!", "abc\r\n!"},
        Utf8ToGbkCase{"chinese", "错误", "\xB4\xED\xCE\xF3"},
        Utf8ToGbkCase{"latin letter that gbk has", "caf\xC3\xA9", "caf\xA8\xA6"},
        Utf8ToGbkCase{"euro sign as code page 936", "\xE2\x82\xAC", "\x80"},
        Utf8ToGbkCase{"emoji that gbk lacks", "a\xF0\x9F\x98\x80" "b", "a?b"},
        Utf8ToGbkCase{"hangul that gbk lacks between chinese", "错\xEA\xB0\x80误",
                      "\xB4\xED?\xCE\xF3"},
        Utf8ToGbkCase{"stray continuation byte", "a\x80" "b", "a?b"},
        Utf8ToGbkCase{"byte that never starts utf8", "\xFF\xFE" "x", "??x"},
        Utf8ToGbkCase{"sequence cut short at the end", "ok\xE9\x94", "ok??"},
        Utf8ToGbkCase{"sequence cut short before ascii", "\xE9\x94" "x", "??x"},
        Utf8ToGbkCase{"overlong slash", "\xC0\xAF", "??"},
        Utf8ToGbkCase{"surrogate half", "\xED\xA0\x80", "???"},
        Utf8ToGbkCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        Utf8ToGbkCase{"nul byte is kept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    NameByWhat());

TEST(Utf8ToGbk, LongMixedTextComesThroughWhole) {
  std::string utf8, gbk;
  for (int i = 0; i < 20000; ++i) {
    utf8 += "错a\xF0\x9F\x98\x80";
    gbk += "\xB4\xED" "a?";
  }
  EXPECT_EQ(platform::utf8_to_gbk(utf8), gbk);
  EXPECT_EQ(platform::gbk_to_utf8(platform::utf8_to_gbk("错误 abc")), "错误 abc");
}

}  // namespace
