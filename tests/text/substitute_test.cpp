/*
 * Table-driven tests of substitute_text. Each case lists the arguments and the expected content,
 * and check runs every case in the list. For a non-null result and a non-null text, check also
 * requires that the result is a block distinct from the input. The groups cover where replacing
 * starts and stops, matches that do not overlap, the case flag, empty and null inputs, and
 * stepping over two-byte units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/owned_text.h"
#include "text/text.h"

namespace {

struct SubstituteCase {
  const char* what;
  const char* text;
  const char* search;
  const char* replacement;
  int32_t start;
  int32_t limit;
  int32_t case_sensitive;
  std::string expected;  // "<absent>" for no block
};

void check(const std::vector<SubstituteCase>& cases) {
  for (const auto& c : cases) {
    OwnedText result(substitute_text(c.text, c.search, c.replacement, c.start, c.limit, c.case_sensitive));
    EXPECT_EQ(content(result), c.expected) << c.what;
    // The identity check is skipped when either pointer is null, since two nulls would compare
    // equal and prove nothing.
    if (result && c.text) {
      EXPECT_NE(result.get(), c.text) << c.what;  // always a new block
    }
  }
}

constexpr int32_t all = -1;  // no limit, as when the limit is omitted

}  // namespace

// A start of 2 or more becomes the 0-based offset start - 1. So start 3 gives offset 2 in "a#b#c",
// which keeps the '#' at offset 1. Start 6 is offset 5, which is past a 5-byte text and yields an
// unchanged copy, but it is exactly the final '#' of "a#b#c#".
TEST(SubstituteText, StartAndLimit) {
  check({
      {"every occurrence", "a#b#c", "#", "-", 0, all, 1, "a-b-c"},
      {"limit 1", "a#b#c", "#", "-", 0, 1, 1, "a-b#c"},
      {"start 3 keeps what is before", "a#b#c", "#", "-", 3, all, 1, "a#b-c"},
      {"start 1 and below from the first byte", "a#b#c", "#", "-", -4, all, 1, "a-b-c"},
      {"limit 0 copies", "a#b#c", "#", "-", 0, 0, 1, "a#b#c"},
      {"negative limit is no limit", "a#b#c", "#", "-", 0, -5, 1, "a-b-c"},
      {"start beyond the end copies", "a#b#c", "#", "-", 6, all, 1, "a#b#c"},
      {"start at the last byte", "a#b#c#", "#", "-", 6, all, 1, "a#b#c-"},
  });
}

// The search resumes at found + search length, so replaced text is never scanned again. With limit
// 2, the last row grows an 8-byte text to 86 bytes: two 40-byte replacements plus six untouched
// 'x'.
TEST(SubstituteText, MatchesNeverOverlapAndAreNotSearchedAgain) {
  check({
      {"pairs", "aaaa", "aa", "b", 0, all, 1, "bb"},
      {"odd remainder", "aaa", "aa", "b", 0, all, 1, "ba"},
      {"replacement holds the search", "ab", "a", "aa", 0, all, 1, "aab"},
      {"growing far beyond the text", "xxxxxxxx", "x", "0123456789012345678901234567890123456789", 0, 2, 1,
       "01234567890123456789012345678901234567890123456789012345678901234567890123456789xxxxxx"},
  });
}

// substitute_text folds only when its flag is exactly 0, which is the reverse of locate_text: that
// one folds only when its flag is exactly 1.
TEST(SubstituteText, CaseFlag) {
  check({
      {"case-insensitive when 0", "ABab", "ab", "x", 0, all, 0, "xx"},
      {"case-sensitive when 1", "ABab", "ab", "x", 0, all, 1, "ABx"},
      {"any non-zero value is case-sensitive", "ABab", "ab", "x", 0, all, 2, "ABx"},
  });
}

// An empty text or an empty search returns make_text(text), so "abc" comes back as a copy, and an
// empty or null text gives null. Removing every byte leaves the buffer empty, and to_text returns
// null.
TEST(SubstituteText, EmptyAndAbsentValues) {
  check({
      {"omitted replacement removes", "a#b", "#", nullptr, 0, all, 1, "ab"},
      {"only occurrences removed is absent", "##", "#", nullptr, 0, all, 1, "<absent>"},
      {"empty search copies", "abc", "", "x", 0, all, 1, "abc"},
      {"absent search copies", "abc", nullptr, "x", 0, all, 1, "abc"},
      {"empty text is absent", "", "a", "x", 0, all, 1, "<absent>"},
      {"absent text is absent", nullptr, "a", "x", 0, all, 1, "<absent>"},
  });
}

// A byte of 0x80 or more takes the byte after it along, unexamined. In the third row the leading
// bytes pair up so that the byte before the first '#' is a lead, which carries that '#' with it.
// Only the last '#' is replaced.
TEST(SubstituteText, CharacterSteps) {
  check({
      {"second byte of a pair is not replaced", "\xB0\xA1", "\xA1", "x", 0, all, 1, "\xB0\xA1"},
      {"pairs pass through whole", "\xD6\xD0#\xCE\xC4#", "#", "-", 0, all, 1, "\xD6\xD0-\xCE\xC4-"},
      {"odd UTF-8 run hides the next byte", "\xE4\xB8\xAD#a#", "#", "-", 0, all, 1, "\xE4\xB8\xAD#a-"},
      // A lead byte as the last byte ends the scan; it is still part of the text.
      {"lone high last byte is kept", "a#\xB0", "#", "-", 0, all, 1, "a-\xB0"},
      {"lone high last byte, one-byte search", "ab\xB0", "x", "-", 0, all, 1, "ab\xB0"},
  });
}
