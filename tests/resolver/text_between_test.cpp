/*
 * Checks text_between. It finds a start marker in a page, then an end marker after it, and gives
 * the bytes between them as a block separate from the page. It gives empty_text when the page is
 * absent or a marker is not found, and a null pointer when nothing lies between the markers. Most
 * cases search with the stored markers. Other cases cover the start offset, the case flag,
 * searches that take a high byte together with the byte after it, and that no argument is changed.
 * Every result, whichever form it has, is passed to free_block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resolver/constant_segment.h"
#include "resolver/text_between.h"
#include "text/block.h"
#include "text/text.h"

namespace {

const std::string S = "var furl=\"";   // the start marker as searched
const std::string E = "\";</script>";  // the end marker as searched

// What text_between gave: the bytes, or which empty form it was.
std::string outcome(const char* result) {
  // The test compares addresses: empty_text is the shared constant, so a match means no slice was
  // cut at all.
  if (result == empty_text) return "<empty_text>";
  // A null pointer is how an empty slice between adjacent markers comes back, which keeps it apart
  // from empty_text.
  if (result == nullptr) return "<empty slice>";
  return result;
}

struct Case {
  const char* what;
  std::string page;
  std::string expected;
  int32_t start = 0;
  bool fold_case = false;
};

void check_with_stored_markers(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const char* result = text_between(c.page.c_str(), start_marker, end_marker, c.start, c.fold_case);
    EXPECT_EQ(outcome(result), c.expected) << c.what;
    // Even a result with the same bytes as the page must not be the page's own pointer.
    EXPECT_NE(result, c.page.c_str()) << c.what;
    // free_block is called on every outcome, including empty_text and the null pointer.
    free_block(result);
  }
}

}  // namespace

TEST(TextBetween, CutsTheFirstPath) {
  check_with_stored_markers({
      {"plain", "<script>" + S + "a/b.mp3" + E + "tail", "a/b.mp3"},
      {"two pairs: the first", S + "a" + E + S + "b" + E, "a"},
      {"second start before the end is part of the path", S + "a" + S + "b" + E, "a" + S + "b"},
      {"GBK path comes back unchanged", S + "\xD6\xD0\xCE\xC4.mp3" + E, "\xD6\xD0\xCE\xC4.mp3"},
      {"escapes and quotes untouched", S + "a%20b\\c'd" + E, "a%20b\\c'd"},
  });
}

TEST(TextBetween, MissingMarkersGiveEmptyText) {
  check_with_stored_markers({
      {"no start", "nothing here" + E, "<empty_text>"},
      {"empty page", "", "<empty_text>"},
      {"start but no end", S + "a/b.mp3", "<empty_text>"},
      {"end only before start", E + S + "a", "<empty_text>"},
      {"start ends the text", "x" + S, "<empty_text>"},
      {"markers side by side", S + E, "<empty slice>"},
  });
  // This call uses the default start offset and case flag; a null page gives empty_text.
  const char* absent = text_between(nullptr, start_marker, end_marker);
  EXPECT_EQ(absent, empty_text);
}

TEST(TextBetween, TheQuoteEndingTheStartCannotBeginTheEnd) {
  // "var furl=" + one quote + ";</script>": the two markers share the quote.
  const std::string shared = "var furl=\";</script>";
  // The string is 20 bytes: the nine of "var furl=", one quote, and the ten of ";</script>".
  ASSERT_EQ(shared.size(), 20u);
  // The end search begins after the start marker's quote, so the shared quote alone finds no end.
  // With a further end marker added, the slice keeps ";</script>x".
  check_with_stored_markers({
      {"shared quote alone", shared, "<empty_text>"},
      {"a further end marker", shared + "x" + E, ";</script>x"},
  });
}

TEST(TextBetween, StartPosition) {
  const std::string page = S + "a" + E + S + "b" + E;  // second S begins at byte 23
  // Offsets count from 1, and 0 or a negative offset acts like 1. Here 2 skips the first start at
  // byte 0, and 23 names byte 22, where the second start begins after the 10 + 1 + 11 bytes before
  // it.
  check_with_stored_markers({
      {"0", page, "a", 0},
      {"1", page, "a", 1},
      {"negative", page, "a", -9},
      {"just past the first start", page, "b", 2},
      {"at the second start", page, "b", 23},
      {"past the second start", page, "<empty_text>", 24},
      {"past the end", page, "<empty_text>", static_cast<int32_t>(page.size()) + 1},
  });
}

// The search moves one character at a time, taking a high byte together with the byte after it, so
// a marker is found only where a step begins. After "x" and E4 B8 AD, the steps are x, E4 B8, then
// AD with the marker's 'v', which hides the marker. A second three-byte run makes six high bytes
// and brings the steps back into line.
TEST(TextBetween, CharacterStepsHideMarkersBehindOddHighRuns) {
  check_with_stored_markers({
      {"GBK text before the start", "\xD6\xD0\xCE\xC4" + S + "p" + E, "p"},
      {"one UTF-8 character right before the start", "x\xE4\xB8\xAD" + S + "p" + E, "<empty_text>"},
      {"two UTF-8 characters before the start", "x\xE4\xB8\xAD\xE4\xB8\xAD" + S + "p" + E, "p"},
      {"path ending in an odd run hides its end", S + "p\xE4\xB8\xAD" + E + "q" + E, "p\xE4\xB8\xAD" + E + "q"},
      {"path ending in an odd run, no later end", S + "p\xE4\xB8\xAD" + E, "<empty_text>"},
      {"high byte as the last byte", S + "p\xB0", "<empty_text>"},
  });
}

TEST(TextBetween, CaseFlagFoldsBothSearches) {
  const std::string shouting = "VAR FURL=\"x\";</SCRIPT>";
  // The flag applies to both searches, so upper-case start and end markers match only when it is
  // set.
  check_with_stored_markers({
      {"exact by default", shouting, "<empty_text>"},
      {"folded", shouting, "x", 0, true},
  });
}

TEST(TextBetween, QuoteWordBecomesADoubleQuoteInTheMarkersOnly) {
  const std::string q = quote_word;
  struct MarkerCase {
    const char* what;
    std::string page, start, end, expected;
  };
  // These cases use their own markers. They show that the quote word becomes a double quote only
  // in the markers, never in the page. An empty start matches at the first byte, and an empty end
  // always gives the null slice.
  const std::vector<MarkerCase> cases = {
      {"marker that is the word alone", "a\"b\"c", q, q, "b"},
      {"two words in a row", "x\"\"y\"\"", q + q, q + q, "y"},
      {"a quote already there stays", "<\"a\">", "<\"", "\">", "a"},
      {"marker without the word", "[a]", "[", "]", "a"},
      {"the word in the page is not replaced", "[" + q + "]", "[", "]", q},
      {"empty start: from the first byte", "abc]", "", "]", "abc"},
      {"empty end: always empty", "[abc]", "[", "", "<empty slice>"},
  };
  for (const auto& c : cases) {
    const char* result = text_between(c.page.c_str(), c.start.c_str(), c.end.c_str());
    EXPECT_EQ(outcome(result), c.expected) << c.what;
    free_block(result);
  }
  // A null start marker acts like an empty one; on an empty page the result is still empty_text.
  const char* absent_start = text_between("abc]", nullptr, "]");
  EXPECT_EQ(outcome(absent_start), "abc");
  free_block(absent_start);
  EXPECT_EQ(text_between("", nullptr, "]"), empty_text);
}

TEST(TextBetween, LeavesItsArgumentsAlone) {
  std::string page = S + "p" + E;
  const std::string before = page;
  const std::string start_before = start_marker, end_before = end_marker;
  const char* result = text_between(page.c_str(), start_marker, end_marker);
  free_block(result);
  // Comparing with copies taken before the call shows that text_between wrote into neither the
  // page nor the stored markers.
  EXPECT_EQ(page, before);
  EXPECT_EQ(std::string(start_marker), start_before);
  EXPECT_EQ(std::string(end_marker), end_before);
}
