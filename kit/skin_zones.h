#pragma once
// What a mouse position in a skinned window means: the zone it falls in, the
// pointer shown there and what a press of the left button starts.

#include "platform/pointer_shape.h"

namespace kit {

constexpr int edge_band = 5;  // the sizing band along every edge

enum class Zone {
  outside = 0,  // not within the window
  top_left = 1,
  top = 2,
  top_right = 3,
  right = 4,
  bottom_right = 5,
  bottom = 6,
  bottom_left = 7,
  left = 8,
  caption = 9,          // the caption band, outside the caption buttons
  caption_button = 10,
  body = 11,
};

// The zone of (x, y) in a window of `width` x `height`. The edge bands exist
// only while the window is resizable, and they are tested before the caption
// buttons: the first rule that matches decides.
Zone zone_at(int x, int y, int width, int height, bool resizable, bool over_caption_button);

bool is_edge(Zone zone);

// What the pointers and presses of the zones depend on besides the zone.
struct WindowState {
  bool resizable = true;
  int drag_mode = 1;  // 1 or more drags by the caption band; 3 and 4 also by the body
  bool maximised_by_button = false;          // the skin's own caption button maximised it
  bool maximised_by_window_manager = false;  // a window manager holds it maximised
  // However it came to be, a maximised window is neither sized nor dragged.
  bool maximised() const { return maximised_by_button || maximised_by_window_manager; }
};

// The pointer shown over a zone: the sizing pointers only while the window
// can be sized, the arrow everywhere else.
platform::PointerShape pointer_of(Zone zone, const WindowState& state);

enum class PressAction { none, resize, move, press_caption_button };

// What a press of the left button in a zone starts.
PressAction press_action(Zone zone, const WindowState& state);

}  // namespace kit
