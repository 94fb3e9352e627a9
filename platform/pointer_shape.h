#pragma once
// The mouse pointers a window can show.

namespace platform {

enum class PointerShape {
  arrow,
  text,       // the I-beam over text that can be edited or selected
  size_nwse,  // sizing from the top-left or bottom-right corner
  size_ns,    // sizing from the top or bottom edge
  size_nesw,  // sizing from the top-right or bottom-left corner
  size_we,    // sizing from the left or right edge
};

}  // namespace platform
