#pragma once
// The character classes the program needs, all ASCII. The text operations
// and the page fetch use these and no others.

#include <string_view>

// A-Z as a-z; every other byte as it is. Comparisons without regard to case
// fold only these 26 letters (Part 1.103).
constexpr unsigned char fold_ascii(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Blank, tab, line feed, vertical tab, form feed and carriage return: the
// white space a C conversion of a number skips, and what is trimmed around an
// address or a header value.
constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// True when `text` begins with `prefix`, letters compared without regard to
// case; `prefix` is given in lower case.
constexpr bool starts_with_folded(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::string_view::size_type i = 0; i < prefix.size(); ++i) {
    if (fold_ascii(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i])) return false;
  }
  return true;
}

// `text` without blanks at either end.
constexpr std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}
