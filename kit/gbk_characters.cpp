#include "kit/gbk_characters.h"

namespace kit {

namespace {

bool is_high(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// Whether `offset` falls between two GBK units, CR LF aside: the high bytes
// after the last byte below 0x80 pair up from their first, so an even run of
// them before `offset` ends there.
bool is_unit_boundary(std::string_view text, std::size_t offset) {
  if (offset == 0 || offset >= text.size()) return true;
  std::size_t run = 0;
  while (run < offset && is_high(text[offset - 1 - run])) ++run;
  return run % 2 == 0;
}

// Whether `offset` (a unit boundary) stands between the CR and LF of a pair.
bool splits_cr_lf(std::string_view text, std::size_t offset) {
  return offset > 0 && offset < text.size() && text[offset - 1] == '\r' && text[offset] == '\n' &&
         is_unit_boundary(text, offset - 1);
}

}  // namespace

std::size_t character_length(std::string_view text, std::size_t at) {
  const bool has_next = at + 1 < text.size();
  if (is_high(text[at])) return has_next ? 2 : 1;
  if (text[at] == '\r' && has_next && text[at + 1] == '\n') return 2;
  return 1;
}

bool is_character_boundary(std::string_view text, std::size_t offset) {
  return is_unit_boundary(text, offset) && !splits_cr_lf(text, offset);
}

std::size_t boundary_at_or_before(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  return is_character_boundary(text, offset) ? offset : offset - 1;
}

std::size_t boundary_at_or_after(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  return is_character_boundary(text, offset) ? offset : offset + 1;
}

std::size_t previous_boundary(std::string_view text, std::size_t offset) {
  return boundary_at_or_before(text, offset - 1);
}

}  // namespace kit
