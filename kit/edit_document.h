#pragma once
// The text of an edit box with its caret, selection and one-level undo,
// without any display. The text is GBK bytes without zero bytes; the caret
// and the anchor are byte offsets that always stand on character boundaries
// (see gbk_characters.h). The selection runs from the smaller of the two to
// the larger.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// What an edit did to the text, in the offsets of the text before it: at
// `position`, `removed` bytes gave way to `inserted` bytes. The layout takes
// it to re-wrap only what changed.
struct TextChange {
  std::size_t position = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;
};

class EditDocument {
 public:
  // The person's edits. Each returns true when it changed the text, and then
  // last_change() tells what changed. Texts given here are taken up to their
  // first zero byte, as every text of the program ends there.
  bool insert(std::string_view gbk);  // replaces the selection
  bool paste(std::string_view gbk);   // the same as insert
  bool new_line();                    // inserts CR LF
  bool backspace();                   // the selection, else the character before the caret
  bool delete_forward();              // the selection, else the character after the caret
  bool cut(std::string& taken);       // moves the selection into `taken` (emptied when none)
  // Puts back the text and caret from before the last edit, once.
  bool undo();

  // Moves that leave the text alone.
  void select_all();
  void move_left();   // collapses a selection to its start, else one character left
  void move_right();  // collapses a selection to its end, else one character right
  // Puts the caret on the boundary at or before `offset`; `extend` keeps the
  // anchor, as a mouse drag does.
  void set_caret(std::size_t offset, bool extend);

  // The program's write of the whole content: a fresh state, with the caret
  // and anchor at 0 and nothing to undo. last_change() covers the whole text.
  void replace_all(std::string_view gbk);

  const std::string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t selection_start() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t selection_end() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool has_selection() const { return caret_ != anchor_; }
  std::string selected_text() const;
  bool can_undo() const { return undo_.has_value(); }
  const TextChange& last_change() const { return last_change_; }

 private:
  // What undo needs: the replaced bytes, where they were, how many came in
  // their place, and the caret before the edit. The text before the edit is
  // this record applied backwards to the current text.
  struct UndoRecord {
    std::size_t position;
    std::string removed;
    std::size_t inserted;
    std::size_t caret;
  };

  // Replaces [from, to) by `bytes` as an edit of the person's: keeps the undo
  // record, then leaves the caret after the new bytes. False when nothing
  // would change.
  bool replace_range(std::size_t from, std::size_t to, std::string_view bytes);
  void place_caret(std::size_t offset);

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::optional<UndoRecord> undo_;
  TextChange last_change_;
};

}  // namespace kit
