#pragma once
// Where a window centred on the screen stands.

#include <cstdint>

namespace runtime {

// The left (or top) edge that centres `size` pixels on `screen` pixels. The
// division truncates toward zero, so a window 1 pixel wider than the screen
// stands at 0 and one 3 pixels wider at -1.
constexpr std::int32_t centred_edge(std::int32_t screen, std::int32_t size) {
  return (screen - size) / 2;
}

}  // namespace runtime
