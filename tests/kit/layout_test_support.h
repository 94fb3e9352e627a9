#pragma once
// A stand-in for the font in layout tests: advances by the first byte, in
// 1/1024 pixel, with a count of the calls.

#include <cstddef>
#include <ostream>
#include <string_view>

#include "kit/character_advances.h"
#include "kit/edit_layout.h"

namespace kit {

// Lines print as (start, end, next, examined_end) in failure messages.
inline void PrintTo(const LayoutLine& l, std::ostream* os) {
  *os << "(" << l.start << "," << l.end << "," << l.next << "," << l.examined_end << ")";
}

}  // namespace kit

namespace layout_test {

constexpr int px = 1024;

struct FakeFont {
  int calls = 0;
  // 'W' is 3 px, a double-byte character 2 px, a space half a pixel, a lone
  // high byte 0.7 px, anything else 1 px.
  int advance(std::string_view character) {
    ++calls;
    const auto first = static_cast<unsigned char>(character[0]);
    if (first == 'W') return 3 * px;
    if (first >= 0x80) return character.size() == 2 ? 2 * px : 700;
    if (first == ' ') return px / 2;
    return px;
  }
  kit::MeasureCharacter measure() {
    return [this](std::string_view c) { return advance(c); };
  }
};

}  // namespace layout_test
