#include "kit/edit_layout.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "kit/gbk_characters.h"

namespace kit {

namespace {

bool is_break(char byte) { return byte == '\r' || byte == '\n'; }

}  // namespace

EditLayout::EditLayout(MeasureCharacter measure, int width) : advances_(std::move(measure)), width_(width) {
  relayout({});
}

void EditLayout::set_width(int width, std::string_view text) {
  width_ = width;
  relayout(text);
}

void EditLayout::relayout(std::string_view text) {
  lines_.clear();
  wrap_from(text, 0, lines_, [](std::size_t) { return false; });
  text_size_ = text.size();
}

LayoutLine EditLayout::wrap_line(std::string_view text, std::size_t start) {
  long long x = 0;  // wide enough for any line at a width that never wraps
  std::size_t after_space = 0;  // 0: no space on the line yet
  std::size_t at = start;
  while (at < text.size()) {
    const std::size_t length = character_length(text, at);
    const std::size_t character_end = at + length;
    if (is_break(text[at])) return {start, at, character_end, character_end};
    x += advances_.of(text.substr(at, length));
    if (x > width_) {
      if (text[at] == ' ' || at == start) return {start, character_end, character_end, character_end};
      if (after_space != 0) return {start, after_space, after_space, character_end};
      return {start, at, at, character_end};
    }
    if (text[at] == ' ') after_space = character_end;
    at = character_end;
  }
  return {start, at, at, at};
}

template <class InStep>
void EditLayout::wrap_from(std::string_view text, std::size_t start, std::vector<LayoutLine>& out,
                           InStep in_step) {
  for (;;) {
    const LayoutLine line = wrap_line(text, start);
    out.push_back(line);
    if (line.next == text.size()) {
      const bool hard_break = line.end < line.next;
      if (hard_break) out.push_back({line.next, line.next, line.next, line.next});
      return;
    }
    if (in_step(line.next)) return;
    start = line.next;
  }
}

void EditLayout::update(std::string_view text, std::size_t position, std::size_t removed,
                        std::size_t inserted) {
  if (position > text_size_ || removed > text_size_ - position ||
      text.size() != text_size_ - removed + inserted)
    return relayout(text);
  // The first line that looked at anything from `position` on; the lines
  // before it are decided by bytes the edit kept.
  const auto first = std::lower_bound(lines_.begin(), lines_.end(), position,
                                       [](const LayoutLine& l, std::size_t p) { return l.examined_end < p; });
  const std::size_t from = static_cast<std::size_t>(first - lines_.begin());
  // Offsets after the edit move by this much (modulo 2^n, so that adding it
  // also moves them back).
  const std::size_t shift = inserted - removed;

  // Re-wrap until a new line starts past the new bytes where an old line
  // started (moved by the shift): from there the text and so the lines are
  // the old ones.
  std::vector<LayoutLine> fresh;
  std::size_t old_index = from + 1;
  bool in_step = false;
  wrap_from(text, lines_[from].start, fresh, [&](std::size_t next) {
    if (next < position + inserted) return false;
    const std::size_t old_start = next - shift;
    while (old_index < lines_.size() && lines_[old_index].start < old_start) ++old_index;
    in_step = old_index < lines_.size() && lines_[old_index].start == old_start;
    return in_step;
  });
  if (!in_step) old_index = lines_.size();

  for (std::size_t i = old_index; i < lines_.size(); ++i) {
    LayoutLine& l = lines_[i];
    l.start += shift;
    l.end += shift;
    l.next += shift;
    l.examined_end += shift;
  }
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.begin() + static_cast<std::ptrdiff_t>(old_index));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(from), fresh.begin(), fresh.end());
  text_size_ = text.size();
}

std::size_t EditLayout::line_of(std::size_t offset) const {
  const auto after = std::upper_bound(lines_.begin() + 1, lines_.end(), offset,
                                      [](std::size_t o, const LayoutLine& l) { return o < l.start; });
  return static_cast<std::size_t>(after - lines_.begin()) - 1;
}

int EditLayout::x_of(std::string_view text, std::size_t offset) {
  return x_in_line(text, line_of(offset), offset);
}

int EditLayout::x_in_line(std::string_view text, std::size_t index, std::size_t offset) {
  const LayoutLine& line = lines_[index];
  const std::size_t stop = std::min(offset, line.end);
  long long x = 0;
  for (std::size_t at = line.start; at < stop;) {
    const std::size_t length = character_length(text, at);
    x += advances_.of(text.substr(at, length));
    at += length;
  }
  return static_cast<int>(std::min<long long>(x, INT_MAX));
}

std::size_t EditLayout::offset_at_x(std::string_view text, std::size_t index, int x) {
  const LayoutLine& line = lines_[index];
  // A wrapped line's end is where the next line starts: the farthest it
  // gives is the start of its last character.
  const bool wrapped = index + 1 < lines_.size() && line.end == line.next;
  long long left = 0;
  std::size_t at = line.start;
  while (at < line.end) {
    const std::size_t length = character_length(text, at);
    if (wrapped && at + length == line.end) return at;
    const int advance = advances_.of(text.substr(at, length));
    if (2 * (x - left) < advance) return at;  // left half: before the character
    left += advance;
    at += length;
  }
  return line.end;
}

}  // namespace kit
