// Wrapping as a table of texts and widths, then the queries the view asks on
// one laid-out text.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kit/edit_layout.h"
#include "tests/common/case_name.h"
#include "tests/kit/layout_test_support.h"

namespace {

using layout_test::FakeFont;
using layout_test::px;

// Mirrors the start, end and next offsets of kit::LayoutLine but leaves out examined_end, so table
// rows check only the wrap result. As the rows show, end is where the shown part stops and next is
// where the following line starts: "a\r\nb" gives (0,1,3), with the CR LF between end and next.
struct Line {
  std::size_t start, end, next;
  bool operator==(const Line& o) const { return start == o.start && end == o.end && next == o.next; }
};

// Lets EXPECT_EQ print each line of a compared vector as (start,end,next).
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "(" << l.start << "," << l.end << "," << l.next << ")";
}

// width_px is in whole pixels and is multiplied by px only when the layout is built, so rows stay
// readable.
struct WrapCase {
  std::string what;
  std::string text;
  int width_px;
  std::vector<Line> want;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.what; }

// A two-byte character with a high first byte, which FakeFont measures as 2 px.
const std::string zhong = "\xD6\xD0";

class EditLayoutWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(EditLayoutWrap, Lines) {
  const WrapCase& c = GetParam();
  FakeFont font;
  kit::EditLayout layout(font.measure(), c.width_px * px);
  layout.relayout(c.text);
  std::vector<Line> got;
  for (const kit::LayoutLine& l : layout.lines()) got.push_back({l.start, l.end, l.next});
  EXPECT_EQ(got, c.want);
}

// Widths: 'W' 3 px, a GBK character 2 px, a space 0.5 px, others 1 px.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, EditLayoutWrap, testing::Values(
  WrapCase{"empty text has one empty line", "", 4, {{0, 0, 0}}},
  WrapCase{"a line that fits exactly", "abcd", 4, {{0, 4, 4}}},
  WrapCase{"no space: wrap before the character that does not fit", "abcde", 4, {{0, 4, 4}, {4, 5, 5}}},
  WrapCase{"wrap after the last space", "a b cd", 4, {{0, 4, 4}, {4, 6, 6}}},
  WrapCase{"a space that does not fit stays on its line", "abcd ef", 4, {{0, 5, 5}, {5, 7, 7}}},
  WrapCase{"the last of several spaces", "ab  cd", 3, {{0, 4, 4}, {4, 6, 6}}},
  WrapCase{"a character wider than the box takes a line", "aWb", 2, {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}}},
  WrapCase{"zero width: one character a line", "ab", 0, {{0, 1, 1}, {1, 2, 2}}},
  WrapCase{"a GBK character is never split", zhong + zhong + zhong, 5, {{0, 4, 4}, {4, 6, 6}}},
  WrapCase{"CR LF breaks", "a\r\nb", 9, {{0, 1, 3}, {3, 4, 4}}},
  WrapCase{"lone LF and lone CR break", "a\nb\rc", 9, {{0, 1, 2}, {2, 3, 4}, {4, 5, 5}}},
  WrapCase{"a break at the end leaves an empty last line", "a\r\n", 9, {{0, 1, 3}, {3, 3, 3}}},
  WrapCase{"a break alone", "\n", 9, {{0, 0, 1}, {1, 1, 1}}},
  WrapCase{"empty lines between breaks", "\r\n\r\n", 9, {{0, 0, 2}, {2, 2, 4}, {4, 4, 4}}},
  WrapCase{"a CR taken as a pair's second byte breaks nothing", "\x81\r\nx", 9, {{0, 2, 3}, {3, 4, 4}}},
  WrapCase{"a lone high byte at the end", "ab\x81", 9, {{0, 3, 3}}},
  WrapCase{"a wrap right before a break", "abcde\r\nf", 4, {{0, 4, 4}, {4, 5, 7}, {7, 8, 8}}}
), NameByWhat());
// clang-format on

// "ab cd" wraps after the space, "cdef" fits and ends with CR LF, "gh".
class EditLayoutQueries : public testing::Test {
 protected:
  // At 4 px, "ab " takes 2.5 px and adding c would reach 3.5 px, and d would exceed the width, so
  // the wrap falls after the space. That gives lines (0,3,3), (3,7,9) and (9,11,11), with "cdef"
  // filling exactly 4 px.
  const std::string text = "ab cdef\r\ngh";
  FakeFont font;
  kit::EditLayout layout{font.measure(), 4 * px};
  void SetUp() override {
    layout.relayout(text);
    // ASSERT in SetUp stops each query test when the wrap differs, because all the expected
    // numbers below assume these three lines.
    ASSERT_EQ(layout.line_count(), 3u);
  }
};

TEST_F(EditLayoutQueries, LineOfAnOffset) {
  const std::size_t want[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2};
  for (std::size_t offset = 0; offset <= text.size(); ++offset)
    EXPECT_EQ(layout.line_of(offset), want[offset]) << "offset " << offset;
  EXPECT_EQ(layout.line_of(999), 2u);
}

TEST_F(EditLayoutQueries, XOfAnOffset) {
  EXPECT_EQ(layout.x_of(text, 0), 0);
  EXPECT_EQ(layout.x_of(text, 2), 2 * px);
  EXPECT_EQ(layout.x_of(text, 3), 0) << "the wrap point starts the next line";
  EXPECT_EQ(layout.x_of(text, 5), 2 * px);
  EXPECT_EQ(layout.x_of(text, 7), 4 * px);
  EXPECT_EQ(layout.x_of(text, 11), 2 * px);
}

TEST_F(EditLayoutQueries, XAlongAGivenLine) {
  EXPECT_EQ(layout.x_in_line(text, 0, 3), 2 * px + px / 2) << "the wrapped line's end, after its space";
  EXPECT_EQ(layout.x_in_line(text, 1, 9), 4 * px) << "an offset past the shown part stops at its end";
  EXPECT_EQ(layout.x_in_line(text, 1, 0), 0) << "an offset before the line is its left edge";
}

TEST_F(EditLayoutQueries, OffsetNearestToX) {
  EXPECT_EQ(layout.offset_at_x(text, 1, -5 * px), 3u);
  EXPECT_EQ(layout.offset_at_x(text, 1, px + px / 2 - 1), 4u) << "nearer the left edge of d";
  EXPECT_EQ(layout.offset_at_x(text, 1, px + px / 2), 5u) << "from the middle on, after it";
  EXPECT_EQ(layout.offset_at_x(text, 1, 99 * px), 7u) << "the end, before the break";
  EXPECT_EQ(layout.offset_at_x(text, 2, 99 * px), 11u);
  EXPECT_EQ(layout.offset_at_x(text, 0, 99 * px), 2u) << "before the wrapped line's last character, on that line";
}

// Three lines at 14 each give 42.
TEST_F(EditLayoutQueries, Height) { EXPECT_EQ(layout.height(14), 42); }

TEST(EditLayout, OffsetAtXNeverSplitsACharacter) {
  FakeFont font;
  kit::EditLayout layout(font.measure(), 99 * px);
  const std::string text = "a" + zhong + "\r\nb";
  layout.relayout(text);
  for (int x = 0; x < 6 * px; x += px / 8) {
    const std::size_t offset = layout.offset_at_x(text, 0, x);
    EXPECT_TRUE(offset == 0 || offset == 1 || offset == 3) << "x " << x << " gave " << offset;
  }
}

// With no text, the layout already has one line, 14 high. At 4 px, "abcdef" takes two lines;
// set_width re-wraps the text it is given, and at 2 px that makes three.
TEST(EditLayout, EmptyTextAndNewWidth) {
  FakeFont font;
  kit::EditLayout layout(font.measure(), 4 * px);
  EXPECT_EQ(layout.line_count(), 1u);
  EXPECT_EQ(layout.height(14), 14);
  layout.relayout("abcdef");
  EXPECT_EQ(layout.line_count(), 2u);
  layout.set_width(2 * px, "abcdef");
  EXPECT_EQ(layout.line_count(), 3u);
}

TEST(EditLayout, ANegativeAdvanceCountsAsZero) {
  // A measure function that returns -5 px for 'n'. Counting it as zero, "anb" is 2 px and fits one
  // line, and x after "an" is px, not px - 5 px.
  kit::EditLayout layout([](std::string_view c) { return c[0] == 'n' ? -5 * px : px; }, 2 * px);
  const std::string text = "anb";
  layout.relayout(text);
  EXPECT_EQ(layout.line_count(), 1u);
  EXPECT_EQ(layout.x_of(text, 2), px);
}

TEST(EditLayout, HugeAdvancesDoNotOverflow) {
  // Each advance is 2^30, so two together would reach 2^31 and pass INT_MAX. Each character
  // therefore takes its own line, and x and the end offset still come out exact.
  kit::EditLayout layout([](std::string_view) { return 1 << 30; }, INT_MAX);
  const std::string text = "abc";
  layout.relayout(text);
  EXPECT_EQ(layout.line_count(), 3u);
  EXPECT_EQ(layout.x_in_line(text, 0, 1), 1 << 30);
  EXPECT_EQ(layout.offset_at_x(text, 2, INT_MAX), 3u);
}

// Repeated a, b and the repeated pair are not measured again. Only the five distinct characters
// are measured, even across the wraps at 4 px.
TEST(EditLayout, EachCharacterIsMeasuredOnce) {
  FakeFont font;
  kit::EditLayout layout(font.measure(), 4 * px);
  layout.relayout("abab" + zhong + zhong + "\xB0\xA1 ab");
  EXPECT_EQ(font.calls, 5) << "a, b, two GBK characters, space";
}

}  // namespace
