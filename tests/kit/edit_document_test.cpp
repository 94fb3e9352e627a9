// The edit box's document as one table: a start state, the person's edits,
// the state they leave, and the state after one undo. Every case also checks
// that a second undo changes nothing and that each edit's reported change
// turns the text before it into the text after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/edit_document.h"
#include "tests/common/case_name.h"

namespace {

// apply maps each Op to one EditDocument call; write stands for the program setting the whole
// text.
enum class Op { type, paste, backspace, del, enter, cut, undo, left, right, select_all, click, drag, write };

struct Edit {
  Op op;
  std::string text = {};
  // offset is used only by click and drag.
  std::size_t offset = 0;
};

Edit type(std::string s) { return {Op::type, std::move(s)}; }
Edit paste(std::string s) { return {Op::paste, std::move(s)}; }
Edit click(std::size_t offset) { return {Op::click, {}, offset}; }
Edit drag(std::size_t offset) { return {Op::drag, {}, offset}; }
Edit write(std::string s) { return {Op::write, std::move(s)}; }
const Edit backspace{Op::backspace}, del{Op::del}, enter{Op::enter}, cut{Op::cut}, undo{Op::undo},
    left{Op::left}, right{Op::right}, select_all{Op::select_all};

// One table row: the starting text with caret and anchor, the edits, the expected state after
// them, and the text and caret expected after one more undo.
struct DocumentCase {
  std::string what;
  std::string text;
  std::size_t caret, anchor;
  std::vector<Edit> edits;
  std::string want_text;
  std::size_t want_caret, want_anchor;
  bool last_changed;        // what the last edit returned (moves give false)
  std::string undone_text;  // after one more undo
  std::size_t undone_caret;
  std::string taken = {};   // what the last cut took
};

// Lets gtest show a failing case by its description instead of its raw bytes.
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.what; }

// Runs one edit; returns whether it changed the text.
bool apply(kit::EditDocument& d, const Edit& e, std::string& taken) {
  switch (e.op) {
    case Op::type: return d.insert(e.text);
    case Op::paste: return d.paste(e.text);
    case Op::backspace: return d.backspace();
    case Op::del: return d.delete_forward();
    case Op::enter: return d.new_line();
    case Op::cut: return d.cut(taken);
    case Op::undo: return d.undo();
    // Moves, clicks and select_all report false, so a row ending in one expects last_changed
    // false.
    case Op::left: d.move_left(); return false;
    case Op::right: d.move_right(); return false;
    case Op::select_all: d.select_all(); return false;
    case Op::click: d.set_caret(e.offset, false); return false;
    case Op::drag: d.set_caret(e.offset, true); return false;
    // A write reports false even though it changes the text; the loop exempts it from the
    // no-change check.
    case Op::write: d.replace_all(e.text); return false;
  }
  return false;
}

// GBK for 中 and 文.
const std::string zhong = "\xD6\xD0", wen = "\xCE\xC4";

class EditDocumentTable : public testing::TestWithParam<DocumentCase> {};

TEST_P(EditDocumentTable, EditsThenUndo) {
  const DocumentCase& c = GetParam();
  kit::EditDocument d;
  // The selection is built as a click at the anchor and a drag to the caret. For "hello" with
  // caret 4 and anchor 1, this selects "ell", and the asserts confirm that both ends were kept.
  d.replace_all(c.text);
  d.set_caret(c.anchor, false);
  d.set_caret(c.caret, true);
  ASSERT_EQ(d.caret(), c.caret);
  ASSERT_EQ(d.anchor(), c.anchor);

  // taken starts non-empty so that a cut with no selection must visibly empty it; that row expects
  // "".
  std::string taken = "left over";
  // Keeps only the last edit's result, which is compared with last_changed.
  bool changed = false;
  for (const Edit& e : c.edits) {
    const std::string before = d.text();
    changed = apply(d, e, taken);
    if (changed) {
      // The reported change is replayed on the old text: replace removed bytes at position with
      // the inserted span of the new text. Backspace over "ell" in "hello" reports position 1,
      // removed 3, inserted 0, and the replay gives "ho".
      const kit::TextChange& ch = d.last_change();
      std::string replayed = before;
      replayed.replace(ch.position, ch.removed, d.text().substr(ch.position, ch.inserted));
      EXPECT_EQ(replayed, d.text()) << "reported change";
    } else if (e.op != Op::write) {
      EXPECT_EQ(d.text(), before) << "an edit that reports no change changed the text";
    }
  }
  EXPECT_EQ(d.text(), c.want_text);
  EXPECT_EQ(d.caret(), c.want_caret);
  EXPECT_EQ(d.anchor(), c.want_anchor);
  EXPECT_EQ(changed, c.last_changed);
  // taken is checked only when the last edit is a cut.
  if (c.edits.back().op == Op::cut) {
    EXPECT_EQ(taken, c.taken);
  }

  // Undo may find nothing to undo; the row's undone fields then repeat its final state, as in the
  // no-change rows.
  if (d.undo()) {
    EXPECT_EQ(d.anchor(), d.caret()) << "undo leaves no selection";
  }
  EXPECT_EQ(d.text(), c.undone_text) << "after undo";
  EXPECT_EQ(d.caret(), c.undone_caret) << "after undo";
  const std::string undone = d.text();
  // Only one step is kept: after an undo, a further undo restores nothing and leaves the text as
  // it is.
  EXPECT_FALSE(d.undo()) << "second undo";
  EXPECT_EQ(d.text(), undone);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, EditDocumentTable, testing::Values(
  // Typing and undo.
  DocumentCase{"typed characters are undone one at a time", "", 0, 0, {type("a"), type("b"), type("c")}, "abc", 3, 3, true, "ab", 2},
  DocumentCase{"typing replaces the selection", "hello", 4, 1, {type("X")}, "hXo", 2, 2, true, "hello", 4},
  DocumentCase{"undo keeps the caret, not the selection", "hello", 1, 4, {backspace}, "ho", 1, 1, true, "hello", 1},
  DocumentCase{"undo twice in a row undoes once", "", 0, 0, {type("a"), type("b"), undo, undo}, "a", 1, 1, false, "a", 1},
  DocumentCase{"an edit after undo can be undone", "", 0, 0, {type("a"), undo, type("b")}, "b", 1, 1, true, "", 0},
  DocumentCase{"Enter inserts CR LF", "ab", 1, 1, {enter}, "a\r\nb", 3, 3, true, "ab", 1},
  DocumentCase{"input of GBK text as a whole", "ab", 1, 1, {type(zhong + wen)}, "a" + zhong + wen + "b", 5, 5, true, "ab", 1},
  DocumentCase{"typing past a lone high byte at the end joins it", "ab\x81", 3, 3, {type("c")}, "ab\x81" "c", 4, 4, true, "ab\x81", 3},
  DocumentCase{"an inserted lone high byte takes the next byte; caret after the pair", "abc", 1, 1, {type("\x81")}, "a\x81" "bc", 3, 3, true, "abc", 1},
  DocumentCase{"an inserted CR before an LF: caret after the pair", "a\nb", 1, 1, {type("x\r")}, "ax\r\nb", 4, 4, true, "a\nb", 1},
  DocumentCase{"text ends at its first zero byte", "ab", 1, 1, {paste(std::string("x\0y", 3))}, "axb", 2, 2, true, "ab", 1},
  DocumentCase{"paste replaces the selection", "abc", 3, 0, {paste(zhong)}, zhong, 2, 2, true, "abc", 3},

  // Deleting.
  DocumentCase{"Backspace takes a whole GBK character", "a" + zhong + "b", 3, 3, {backspace}, "ab", 1, 1, true, "a" + zhong + "b", 3},
  DocumentCase{"Delete takes a whole GBK character", "a" + zhong + "b", 1, 1, {del}, "ab", 1, 1, true, "a" + zhong + "b", 1},
  DocumentCase{"Backspace takes CR LF as one", "a\r\nb", 3, 3, {backspace}, "ab", 1, 1, true, "a\r\nb", 3},
  DocumentCase{"Delete takes CR LF as one", "a\r\nb", 1, 1, {del}, "ab", 1, 1, true, "a\r\nb", 1},
  DocumentCase{"Backspace takes a lone high byte at the end", "ab\x81", 3, 3, {backspace}, "ab", 2, 2, true, "ab\x81", 3},
  DocumentCase{"Backspace after a pair of high bytes and a lone one", "\x81\x81\x81", 3, 3, {backspace}, "\x81\x81", 2, 2, true, "\x81\x81\x81", 3},
  DocumentCase{"Backspace that joins CR and LF leaves the caret after them", "a\rx\nb", 3, 3, {backspace}, "a\r\nb", 3, 3, true, "a\rx\nb", 3},
  DocumentCase{"Backspace deletes the selection", "hello", 1, 4, {backspace}, "ho", 1, 1, true, "hello", 1},
  DocumentCase{"Delete deletes the selection", "hello", 4, 1, {del}, "ho", 1, 1, true, "hello", 4},
  DocumentCase{"empty insert deletes the selection", "abc", 0, 2, {type("")}, "c", 0, 0, true, "abc", 0},

  // Edits that change nothing keep no copy and leave the earlier one.
  DocumentCase{"Backspace at the start", "ab", 0, 0, {backspace}, "ab", 0, 0, false, "ab", 0},
  DocumentCase{"Delete at the end", "ab", 2, 2, {del}, "ab", 2, 2, false, "ab", 2},
  DocumentCase{"empty insert without a selection", "ab", 1, 1, {type("")}, "ab", 1, 1, false, "ab", 1},
  DocumentCase{"a failed Backspace keeps the earlier copy", "ab", 2, 2, {type("c"), click(0), backspace}, "abc", 0, 0, false, "ab", 2},
  DocumentCase{"cut without a selection", "ab", 1, 1, {cut}, "ab", 1, 1, false, "ab", 1, ""},

  // Cut.
  DocumentCase{"cut takes the selection", "hello", 1, 3, {cut}, "hlo", 1, 1, true, "hello", 1, "el"},
  DocumentCase{"cut of GBK and CR LF", "a" + zhong + "\r\nb", 6, 1, {cut}, "a", 1, 1, true, "a" + zhong + "\r\nb", 6, zhong + "\r\nb"},

  // Moves.
  DocumentCase{"Left collapses a selection to its start", "hello", 4, 1, {left}, "hello", 1, 1, false, "hello", 1},
  DocumentCase{"Right collapses a selection to its end", "hello", 1, 4, {right}, "hello", 4, 4, false, "hello", 4},
  DocumentCase{"Left and Right step over GBK characters", zhong + wen, 0, 0, {right, right, left}, zhong + wen, 2, 2, false, zhong + wen, 2},
  DocumentCase{"Right steps over CR LF", "a\r\nb", 1, 1, {right}, "a\r\nb", 3, 3, false, "a\r\nb", 3},
  DocumentCase{"Left steps over CR LF", "a\r\nb", 3, 3, {left}, "a\r\nb", 1, 1, false, "a\r\nb", 1},
  DocumentCase{"Left steps over a lone high byte at the end", "ab\x81", 3, 3, {left}, "ab\x81", 2, 2, false, "ab\x81", 2},
  DocumentCase{"Left at the start and Right at the end stay", "ab", 0, 0, {left, click(2), right}, "ab", 2, 2, false, "ab", 2},
  DocumentCase{"a click inside a GBK character lands before it", "a" + zhong, 0, 0, {click(2)}, "a" + zhong, 1, 1, false, "a" + zhong, 1},
  DocumentCase{"a click between CR and LF lands before the CR", "a\r\nb", 0, 0, {click(2)}, "a\r\nb", 1, 1, false, "a\r\nb", 1},
  DocumentCase{"a click past the end lands at the end", "ab", 0, 0, {click(99)}, "ab", 2, 2, false, "ab", 2},
  DocumentCase{"a drag keeps the anchor", "hello", 0, 0, {click(1), drag(4)}, "hello", 4, 1, false, "hello", 4},
  DocumentCase{"select all", "a" + zhong, 1, 1, {select_all}, "a" + zhong, 3, 0, false, "a" + zhong, 3},

  // The program's write.
  DocumentCase{"a write drops the undo copy and the selection", "ab", 1, 1, {type("x"), select_all, write("new")}, "new", 0, 0, false, "new", 0},
  DocumentCase{"a write ends at a zero byte", "", 0, 0, {write(std::string("ne\0w", 4))}, "ne", 0, 0, false, "ne", 0}
), NameByWhat());
// clang-format on

TEST(EditDocument, SelectedTextAndReportedChangeOfAWrite) {
  kit::EditDocument d;
  d.replace_all("hello");
  d.set_caret(4, false);
  d.set_caret(1, true);
  // Caret 1 and anchor 4 select bytes 1 to 4, "ell", whichever end is the caret.
  EXPECT_EQ(d.selected_text(), "ell");
  d.replace_all("hi");
  // replace_all reports the whole old text as removed and the whole new text as inserted: position
  // 0, removed 5 for "hello", inserted 2 for "hi".
  EXPECT_EQ(d.last_change().position, 0u);
  EXPECT_EQ(d.last_change().removed, 5u);
  EXPECT_EQ(d.last_change().inserted, 2u);
  // The write also clears the selection.
  EXPECT_EQ(d.selected_text(), "");
}

}  // namespace
