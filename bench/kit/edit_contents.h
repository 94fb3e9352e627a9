#pragma once
// Contents of an edit box for the typing benchmarks, of a given size in bytes.

#include <cstddef>
#include <string>

namespace edit_contents {

// One long line without spaces: a pasted address.
inline std::string long_address(std::size_t size) {
  std::string text = "http://www.example.com/play/";
  const char filler[] = "abcdefghijklmnopqrstuvwxyz0123456789/._-=?&";
  for (std::size_t i = 0; text.size() < size; ++i) text += filler[(i * 7) % (sizeof filler - 1)];
  return text;
}

// Chinese text without a break or space: every character as wide as the
// next, so a line start moved by a typed character never falls back in step
// and the rest of the text wraps again. The worst case.
inline std::string long_chinese_line(std::size_t size) {
  std::string text;
  while (text.size() + 2 <= size) text += "\xB8\xE8";
  return text;
}

// Many short lines of Latin and Chinese text.
inline std::string short_lines(std::size_t size) {
  std::string text;
  const std::string line = "some song title - \xB8\xE8\xC7\xFA 2010\r\n";
  while (text.size() + line.size() <= size) text += line;
  while (text.size() < size) text += 'x';
  return text;
}

}  // namespace edit_contents
