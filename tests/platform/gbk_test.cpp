#include "platform/gbk.h"

#include <gtest/gtest.h>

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

TEST(GbkToUtf8, LongTextsComeThroughWhole) {
  std::string gbk;
  for (int i = 0; i < 1000; ++i) gbk += "\xB4\xED";  // "错" a thousand times
  std::string utf8 = platform::gbk_to_utf8(gbk);
  EXPECT_EQ(utf8.size(), 3000u);
  EXPECT_EQ(utf8.substr(0, 3), "错");
}

}  // namespace
