#pragma once
// Character steps over GBK text held as bytes. A byte of 0x80 or more is taken
// together with the byte after it, whatever that byte is; such a byte right
// before the end of the text stands alone. A CR LF pair is one character.
// A boundary is an offset between two characters; 0 and the text's size are
// boundaries. Every byte below 0x80 ends a double-byte unit, so each question
// here looks back only over the run of high bytes before an offset, never
// from the start of the text.

#include <cstddef>
#include <string_view>

namespace kit {

// Length in bytes (1 or 2) of the character that starts at the boundary `at`,
// which must be before the end of the text.
std::size_t character_length(std::string_view text, std::size_t at);

bool is_character_boundary(std::string_view text, std::size_t offset);

// The nearest boundary at or before, or at or after, `offset`; an offset past
// the end gives the end.
std::size_t boundary_at_or_before(std::string_view text, std::size_t offset);
std::size_t boundary_at_or_after(std::string_view text, std::size_t offset);

// The start of the character that ends at the boundary `offset` (> 0).
std::size_t previous_boundary(std::string_view text, std::size_t offset);

}  // namespace kit
