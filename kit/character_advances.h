#pragma once
// The advances of GBK characters, each measured once. Wrapping asks for the
// advance of every character of a paragraph after each typed character; the
// table answers that with an index instead of a call into the font.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace kit {

// Measures one character (its one or two GBK bytes): the advance in 1/1024
// pixel.
using MeasureCharacter = std::function<int(std::string_view one_character_gbk)>;

class CharacterAdvances {
 public:
  explicit CharacterAdvances(MeasureCharacter measure);

  // The advance of `character` (one or two bytes); a negative measure counts
  // as 0, so that a line's width only grows along it.
  int of(std::string_view character);

 private:
  // One page of 256 advances: the characters with one lead byte, or the
  // single bytes. -1 marks a character not yet measured.
  using Page = std::array<int, 256>;

  MeasureCharacter measure_;
  std::array<std::unique_ptr<Page>, 129> pages_;  // 0: single bytes; 1 + lead - 0x80: pairs
};

}  // namespace kit
