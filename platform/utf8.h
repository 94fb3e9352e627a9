#pragma once
// UTF-8 checking and the Latin-1 edge of the clipboard (the STRING target).

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Length of the well-formed UTF-8 sequence that starts at `at` (1 to 4), or 0
// when the bytes there are not one: a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate or a code point beyond U+10FFFF.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

// Appends the code point (at most U+10FFFF, no surrogate) as UTF-8.
void append_utf8(std::string& out, char32_t code_point);

// Latin-1 bytes as UTF-8 (every byte is its own code point).
std::string latin1_to_utf8(std::string_view latin1);

// UTF-8 as Latin-1; a character beyond U+00FF and every byte that is not
// well-formed UTF-8 becomes "?".
std::string utf8_to_latin1(std::string_view utf8);

}  // namespace platform
