#pragma once
// Where a window centred on the screen stands.

#include <cstdint>

#include "platform/geometry.h"

namespace runtime {

// The left (or top) edge that centres `size` pixels on `screen` pixels. The
// division truncates toward zero, so a window 1 pixel wider than the screen
// stands at 0 and one 3 pixels wider at -1.
constexpr std::int32_t centred_edge(std::int32_t screen, std::int32_t size) {
  return (screen - size) / 2;
}

struct Corner {
  std::int32_t left = 0, top = 0;
};

// The top-left corner of a window of `width` x `height` centred on `monitor`
// (the primary monitor, for a window centred on the screen).
constexpr Corner centred_on(const platform::Rect& monitor, std::int32_t width, std::int32_t height) {
  return {monitor.x + centred_edge(monitor.width, width), monitor.y + centred_edge(monitor.height, height)};
}

}  // namespace runtime
