#pragma once
// The lines of an edit box's text wrapped at the box's width. Horizontal
// measures (width, x) are in 1/1024 pixel, as the font gives advances.
//
// Hard breaks are CR LF, a lone LF and a lone CR. A line that would grow
// wider than the width wraps after its last space; a space that does not fit
// stays at the end of its line; a line without a space wraps before the
// character that does not fit, and holds at least one character. An empty
// text, and a text that ends with a hard break, end with an empty line.

#include <cstddef>
#include <string_view>
#include <vector>

#include "kit/character_advances.h"

namespace kit {

struct LayoutLine {
  std::size_t start = 0;  // offset of the line's first byte
  std::size_t end = 0;    // end of what the line shows: before its break bytes, if any
  std::size_t next = 0;   // start of the following line; equal to `end` after a wrap and at the text's end
  // End of the last character that deciding this line looked at: an edit at
  // or after it leaves the line as it is.
  std::size_t examined_end = 0;

  bool operator==(const LayoutLine& o) const {
    return start == o.start && end == o.end && next == o.next && examined_end == o.examined_end;
  }
};

class EditLayout {
 public:
  EditLayout(MeasureCharacter measure, int width);

  // Wraps the whole text afresh, at a new width or for a new text.
  void set_width(int width, std::string_view text);
  void relayout(std::string_view text);

  // Follows an edit: `text` is the new text, in which `inserted` bytes at
  // `position` replaced `removed` bytes of the text laid out before. Re-wraps
  // from the first line the edit can touch until the line starts fall back
  // in step with the old ones. An edit that does not fit the old text's size
  // is taken as a new text.
  void update(std::string_view text, std::size_t position, std::size_t removed, std::size_t inserted);

  std::size_t line_count() const { return lines_.size(); }
  const LayoutLine& line(std::size_t index) const { return lines_[index]; }
  const std::vector<LayoutLine>& lines() const { return lines_; }

  // The line that shows a caret at `offset`; a caret where a line wraps
  // stands at the start of the next line.
  std::size_t line_of(std::size_t offset) const;
  // The x of `offset` within its line, from the line's left edge.
  int x_of(std::string_view text, std::size_t offset);
  // The x of `offset` measured along line `index`, the offset taken within
  // the line's shown part: the end of a wrapped line's selection, say, whose
  // offset belongs to the next line.
  int x_in_line(std::string_view text, std::size_t index, std::size_t offset);
  // The character boundary on line `index` nearest to `x`; it always belongs
  // to that line (see line_of), so a wrapped line's last character is the
  // farthest it goes.
  std::size_t offset_at_x(std::string_view text, std::size_t index, int x);
  int height(int line_height) const { return static_cast<int>(lines_.size()) * line_height; }

 private:
  LayoutLine wrap_line(std::string_view text, std::size_t start);
  // Wraps lines from `start` into `out`. After each line, `in_step(next)`
  // may end the wrap; the end of the text ends it too.
  template <class InStep>
  void wrap_from(std::string_view text, std::size_t start, std::vector<LayoutLine>& out, InStep in_step);

  CharacterAdvances advances_;
  int width_;
  std::size_t text_size_ = 0;
  std::vector<LayoutLine> lines_;
};

}  // namespace kit
