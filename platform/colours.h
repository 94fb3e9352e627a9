#pragma once
// Colours as the program stores them, turned into the ARGB it draws with.

#include <cstdint>

namespace platform {

// A Windows colour 0x00BBGGRR (red in the low byte) as ARGB with `alpha`.
constexpr std::uint32_t argb_of_windows_colour(std::uint32_t colour, std::uint8_t alpha) {
  return static_cast<std::uint32_t>(alpha) << 24 | (colour & 0xFFu) << 16 | (colour & 0xFF00u) |
         (colour >> 16 & 0xFFu);
}

}  // namespace platform
