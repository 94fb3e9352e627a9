/*
 * Holds an edit box's GBK text with its caret, anchor and single undo record. All of the person's
 * edits funnel into replace_range, which saves the undo record, records last_change_ for the
 * layout, and puts the caret after the new bytes. undo() replays the record backwards and clears
 * it. replace_all resets everything for the program's writes. Caret positions are snapped to
 * character boundaries through the gbk_characters helpers.
 */
#include "kit/edit_document.h"

#include "kit/gbk_characters.h"

namespace kit {

namespace {

// With no zero byte, find gives npos, and substr keeps the whole text.
std::string_view up_to_zero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

bool EditDocument::insert(std::string_view gbk) {
  // An empty insertion still deletes a selection, because replace_range then sees from != to.
  return replace_range(selection_start(), selection_end(), up_to_zero(gbk));
}

bool EditDocument::paste(std::string_view gbk) { return insert(gbk); }

bool EditDocument::new_line() { return insert("\r\n"); }

bool EditDocument::backspace() {
  if (has_selection()) return replace_range(selection_start(), selection_end(), {});
  if (caret_ == 0) return false;
  // previous_boundary takes a whole two-byte character, or a whole CR LF, before the caret.
  return replace_range(previous_boundary(text_, caret_), caret_, {});
}

bool EditDocument::delete_forward() {
  if (has_selection()) return replace_range(selection_start(), selection_end(), {});
  if (caret_ == text_.size()) return false;
  return replace_range(caret_, caret_ + character_length(text_, caret_), {});
}

bool EditDocument::cut(std::string& taken) {
  taken = selected_text();
  if (taken.empty()) return false;
  return replace_range(selection_start(), selection_end(), {});
}

bool EditDocument::undo() {
  if (!undo_) return false;
  // Moved out and cleared, so a second undo returns false, and an undo cannot itself be undone.
  UndoRecord record = std::move(*undo_);
  undo_.reset();
  // For "abc" with "d" typed at 3, the record is {3, "", 1, 3}; replacing 1 byte at 3 by "" gives
  // "abc" again.
  text_.replace(record.position, record.inserted, record.removed);
  last_change_ = {record.position, record.inserted, record.removed.size()};
  // The caret returns, but any selection from before the edit does not.
  place_caret(record.caret);
  return true;
}

void EditDocument::select_all() {
  anchor_ = 0;
  caret_ = text_.size();
}

void EditDocument::move_left() {
  if (has_selection()) return place_caret(selection_start());
  if (caret_ > 0) place_caret(previous_boundary(text_, caret_));
}

void EditDocument::move_right() {
  if (has_selection()) return place_caret(selection_end());
  if (caret_ < text_.size()) place_caret(caret_ + character_length(text_, caret_));
}

void EditDocument::set_caret(std::size_t offset, bool extend) {
  caret_ = boundary_at_or_before(text_, offset);
  if (!extend) anchor_ = caret_;
}

void EditDocument::replace_all(std::string_view gbk) {
  gbk = up_to_zero(gbk);
  last_change_ = {0, text_.size(), gbk.size()};
  text_.assign(gbk);
  caret_ = anchor_ = 0;
  undo_.reset();
}

std::string EditDocument::selected_text() const {
  return text_.substr(selection_start(), selection_end() - selection_start());
}

bool EditDocument::replace_range(std::size_t from, std::size_t to, std::string_view bytes) {
  // A no-op edit leaves the previous undo record in place.
  if (from == to && bytes.empty()) return false;
  // Each real edit overwrites the one record, so only the latest edit can be undone.
  undo_ = UndoRecord{from, text_.substr(from, to - from), bytes.size(), caret_};
  text_.replace(from, to - from, bytes);
  last_change_ = {from, to - from, bytes.size()};
  // The new bytes can end inside a character: a lone high byte takes the
  // byte after it, a CR meets an LF that followed. The caret then goes past
  // that character, staying after everything inserted.
  place_caret(boundary_at_or_after(text_, from + bytes.size()));
  return true;
}

void EditDocument::place_caret(std::size_t offset) { caret_ = anchor_ = offset; }

}  // namespace kit
