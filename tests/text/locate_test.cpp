/*
 * Checks locate_text, which gives the 1-based position of the first match or -1. A start of 1 or
 * less searches from the beginning, and the result always counts from the text's first byte. Only
 * fold flag 1 folds case, and only for A to Z. The scan steps by characters: a byte of 0x80 or
 * more takes the next byte as its second, so a match beginning on that second byte is never tried.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "text/text.h"

namespace {

struct LocateCase {
  const char* what;
  const char* text;
  const char* search;
  int32_t start;
  int32_t fold;
  int32_t expected;
};

void check(const std::vector<LocateCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(locate_text(c.text, c.search, c.start, c.fold), c.expected)
        << c.what << " (start " << c.start << ", fold " << c.fold << ")";
}

}  // namespace

TEST(LocateText, StartPositions) {
  // For example, "abab" from start 2 finds the second "ab" at 3, and INT32_MIN behaves like an
  // omitted start.
  check({
      {"omitted start", "abcdef", "bc", 0, 0, 2},
      {"negative start", "abcdef", "bc", -7, 0, 2},
      {"start 1", "abcdef", "bc", 1, 0, 2},
      {"start at the match", "abcdef", "bc", 2, 0, 2},
      {"start past the match", "abcdef", "bc", 3, 0, -1},
      {"last byte", "abcdef", "f", 6, 0, 6},
      {"past the end", "abcdef", "f", 7, 0, -1},
      {"far past the end", "abcdef", "f", INT32_MAX, 0, -1},
      {"most negative", "abcdef", "a", INT32_MIN, 0, 1},
      {"first occurrence wins", "abab", "ab", 0, 0, 1},
      {"position counts from the first byte", "abab", "ab", 2, 0, 3},
      {"longer than the text", "ab", "abc", 0, 0, -1},
      {"whole text", "abc", "abc", 0, 0, 1},
  });
}

TEST(LocateText, EmptyAndAbsentArguments) {
  // An empty or null search gives 1 at any start inside the text, but an empty text gives -1 even
  // then.
  check({
      {"empty search, omitted start", "abc", "", 0, 0, 1},
      {"empty search gives 1 whatever the start", "abc", "", 3, 0, 1},
      {"empty search past the end", "abc", "", 4, 0, -1},
      {"absent search", "abc", nullptr, 0, 0, 1},
      {"empty search in empty text", "", "", 0, 0, -1},
      {"absent text", nullptr, "a", 0, 0, -1},
      {"absent both", nullptr, nullptr, 0, 0, -1},
  });
}

TEST(LocateText, CaseFoldingOnlyForFlagOneAndOnlyAtoZ) {
  // '[' and '{' are 0x20 apart like a case pair, yet they do not fold; the second byte of a pair
  // folds like any other byte.
  check({
      {"fold omitted", "aBc", "b", 0, 0, -1},
      {"fold 1", "aBc", "b", 0, 1, 2},
      {"fold 1, upper search", "abc", "B", 0, 1, 2},
      {"fold holds 2", "aBc", "b", 0, 2, -1},
      {"fold negative", "aBc", "b", 0, -1, -1},
      {"[ and { differ", "x[", "{", 0, 1, -1},
      {"@ and ` differ", "x@", "`", 0, 1, -1},
      {"C4 and E4 differ", "x\xC4\x41", "\xE4\x41", 0, 1, -1},
      {"second byte folds too", "\xB0\x41", "\xB0\x61", 0, 1, 1},
      {"mixed marker", "x VAR FURL=y", "var furl=", 0, 1, 3},
  });
}

TEST(LocateText, CharacterStepsOverGbk) {
  // In B0 A1 41, B0 begins a pair that swallows A1, so A1 is never tried while 41 at 3 is; a start
  // of 2 lands on 41 itself.
  check({
      {"after a pair", "\xB0\xA1\x41", "\x41", 0, 0, 3},
      {"second byte never tried", "\xB0\xA1\x41", "\xA1", 0, 0, -1},
      {"first byte of a pair", "\xB0\xA1\x41", "\xB0", 0, 0, 1},
      {"ASCII second byte hidden", "\xB0\x41\x42", "A", 0, 0, -1},
      {"pairing begins at the start", "\xB0\x41\x42", "A", 2, 0, 2},
      {"whole pair", "xx\xD6\xD0\xCE\xC4yy", "\xCE\xC4", 0, 0, 5},
  });
}

// Traced: E4 B8 form a pair and AD pairs with 'v', so "var" at 4 is skipped. From start 2, B8 AD
// pair up and 'v' at 4 is found.
TEST(LocateText, CharacterStepsOverUtf8) {
  // 中 is E4 B8 AD in UTF-8: an odd run of high bytes swallows the next byte.
  check({
      {"one three-byte character hides what follows", "\xE4\xB8\xAD" "var", "var", 0, 0, -1},
      {"two of them do not", "\xE4\xB8\xAD\xE4\xB8\xAD" "var", "var", 0, 0, 7},
      {"a later occurrence is still found", "\xE4\xB8\xAD" "var var", "var", 0, 0, 8},
      {"starting inside the run realigns", "\xE4\xB8\xAD" "var", "var", 2, 0, 4},
  });
}

TEST(LocateText, HighByteAsTheLastByteEndsTheScan) {
  // The lone B0 is compared before the scan ends, so searching for it gives 3.
  check({
      {"match before it", "ab\xB0", "b", 0, 0, 2},
      {"no match", "ab\xB0", "x", 0, 0, -1},
      {"the lone high byte itself", "ab\xB0", "\xB0", 0, 0, 3},
      {"a text of one high byte", "\xB0", "x", 0, 0, -1},
  });
}

TEST(LocateText, FindsMatchesAcrossTheSixteenByteRuns) {
  // Long ASCII runs are passed over in blocks; a match or a high byte at
  // every place within and across a block must still be seen exactly.
  for (int at = 0; at < 40; ++at) {
    std::string text(48, '.');
    text.replace(static_cast<size_t>(at), 3, "key");
    EXPECT_EQ(locate_text(text.c_str(), "key", 0, 0), at + 1) << at;

    if (at > 0) {
      std::string hidden = text;
      hidden[static_cast<size_t>(at) - 1] = '\xB0';  // takes the 'k' as its second byte
      EXPECT_EQ(locate_text(hidden.c_str(), "key", 0, 0), -1) << at;
    }
    if (at > 1) {
      std::string paired = text;
      paired[static_cast<size_t>(at) - 2] = '\xB0';  // a whole pair before the match
      paired[static_cast<size_t>(at) - 1] = '\xA1';
      // A complete pair keeps the scan aligned, so the match is still found at at + 1.
      EXPECT_EQ(locate_text(paired.c_str(), "key", 0, 0), at + 1) << at;
    }
  }
}
