#pragma once
// The kit's two ways of storing a colour.

#include <cstdint>

namespace kit {

// A Windows colour 0x00BBGGRR (red in the low byte) as ARGB with `alpha`.
constexpr std::uint32_t argb_of_windows_colour(std::uint32_t colour, std::uint8_t alpha) {
  return static_cast<std::uint32_t>(alpha) << 24 | (colour & 0xFFu) << 16 | (colour & 0xFF00u) |
         (colour >> 16 & 0xFFu);
}

}  // namespace kit
