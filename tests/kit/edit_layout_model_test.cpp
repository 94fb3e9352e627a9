// The incremental update against a full re-layout, on many random edits of
// random texts rich in GBK bytes, spaces and breaks, at random widths. Edits
// land anywhere, also inside characters, so that a change of how the bytes
// after the edit pair up is covered too.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "kit/edit_layout.h"
#include "kit/gbk_characters.h"
#include "tests/kit/layout_test_support.h"

namespace {

using layout_test::FakeFont;
using layout_test::px;

std::string random_bytes(std::mt19937& rng, std::size_t max_length) {
  static const char alphabet[] = {'a', 'b', 'W', ' ', ' ', '\r', '\n', '\x81', '\xB0', '\x40'};
  std::uniform_int_distribution<std::size_t> length(0, max_length), pick(0, sizeof alphabet - 1);
  std::string s(length(rng), ' ');
  for (char& c : s) c = alphabet[pick(rng)];
  return s;
}

// Lines tile the text from 0 to its end and start on character boundaries.
// Every caret position maps to an x on its line and back to itself; any x
// gives a boundary on the line asked for.
void check_shape(kit::EditLayout& layout, const std::string& text) {
  ASSERT_GE(layout.line_count(), 1u);
  EXPECT_EQ(layout.line(0).start, 0u);
  for (std::size_t i = 0; i < layout.line_count(); ++i) {
    const kit::LayoutLine& l = layout.line(i);
    EXPECT_TRUE(kit::is_character_boundary(text, l.start));
    EXPECT_LE(l.start, l.end);
    EXPECT_LE(l.end, l.next);
    if (i + 1 < layout.line_count()) {
      EXPECT_EQ(layout.line(i + 1).start, l.next);
    }
  }
  EXPECT_EQ(layout.lines().back().next, text.size());
  for (std::size_t offset = 0; offset <= text.size(); ++offset) {
    if (!kit::is_character_boundary(text, offset)) continue;
    const std::size_t line = layout.line_of(offset);
    EXPECT_EQ(layout.offset_at_x(text, line, layout.x_of(text, offset)), offset) << "offset " << offset;
  }
  for (std::size_t line = 0; line < layout.line_count(); ++line) {
    for (int x : {-px, 0, px / 3, px, 5 * px / 2, 7 * px, 99 * px}) {
      const std::size_t offset = layout.offset_at_x(text, line, x);
      EXPECT_TRUE(kit::is_character_boundary(text, offset)) << "line " << line << " x " << x;
      EXPECT_EQ(layout.line_of(offset), line) << "x " << x;
    }
  }
}

TEST(EditLayoutModel, UpdateAgreesWithAFullLayout) {
  std::mt19937 rng(1024);
  std::uniform_int_distribution<int> width_px(0, 9);
  for (int round = 0; round < 300; ++round) {
    const int width = width_px(rng) * px + (round % 3) * 300;
    FakeFont font, reference_font;
    std::string text = random_bytes(rng, 80);
    kit::EditLayout layout(font.measure(), width);
    layout.relayout(text);
    for (int step = 0; step < 40; ++step) {
      std::uniform_int_distribution<std::size_t> place(0, text.size());
      const std::size_t position = place(rng);
      std::uniform_int_distribution<std::size_t> span(0, std::min<std::size_t>(text.size() - position, 5));
      const std::size_t removed = step % 4 == 0 ? 0 : span(rng);
      const std::string inserted = random_bytes(rng, step % 4 == 1 ? 0 : 6);
      const std::string before = text;
      text.replace(position, removed, inserted);
      layout.update(text, position, removed, inserted.size());

      kit::EditLayout reference(reference_font.measure(), width);
      reference.relayout(text);
      ASSERT_EQ(layout.lines(), reference.lines())
          << "round " << round << " step " << step << ": at " << position << " removed " << removed
          << " inserted " << testing::PrintToString(inserted) << " into " << testing::PrintToString(before)
          << " at width " << width;
      check_shape(layout, text);
    }
  }
}

TEST(EditLayoutModel, AnEditThatDoesNotFitTheOldTextIsANewText) {
  FakeFont font;
  kit::EditLayout layout(font.measure(), 4 * px);
  layout.relayout("abcdefgh");
  const std::string text = "ab\ncd";
  layout.update(text, 7, 5, 1);  // claims to remove past the old end
  kit::EditLayout reference(font.measure(), 4 * px);
  reference.relayout(text);
  EXPECT_EQ(layout.lines(), reference.lines());
}

// Typing into a long text measures the new character only; the lines after
// the edited one are moved, not wrapped again.
TEST(EditLayoutModel, TypingIntoALongTextMeasuresOnlyTheNewCharacter) {
  FakeFont font;
  kit::EditLayout layout(font.measure(), 40 * px);
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "some words on a line\r\n";
  layout.relayout(text);
  const int calls = font.calls;
  text.insert(100, "x");
  layout.update(text, 100, 0, 1);
  EXPECT_EQ(font.calls, calls + 1) << "only the new character is measured";
  kit::EditLayout reference(font.measure(), 40 * px);
  reference.relayout(text);
  EXPECT_EQ(layout.lines(), reference.lines());
}

}  // namespace
