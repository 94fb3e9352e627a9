/*
 * Turns a mouse position in a skinned window into a zone, then maps the zone and the window's
 * state to a pointer shape and a press action. zone_at checks the bounds first, then the eight
 * edge bands when resizable, then the caller's caption-button flag, then the caption band. The
 * other two functions depend only on the zone and WindowState.
 */
#include "kit/skin_zones.h"

#include "kit/caption_layout.h"

namespace kit {

Zone zone_at(int x, int y, int width, int height, bool resizable, bool over_caption_button) {
  // x equal to width already lies outside.
  if (x < 0 || y < 0 || x >= width || y >= height) return Zone::outside;
  if (resizable) {
    const int e = edge_band, w = width, h = height;
    // In a 100 x 80 window, (2, 2) is top_left, (50, 3) is top and (97, 40) is right.
    if (x <= e && y <= e) return Zone::top_left;
    if (y < e && x <= w - e) return Zone::top;
    if (x > w - e && y < e) return Zone::top_right;
    if (x >= w - e && e < y && y < h - e) return Zone::right;
    if (x >= w - e && y >= h - e) return Zone::bottom_right;
    if (y >= h - e && e < x && x < w - e) return Zone::bottom;
    if (y >= h - e && x <= e) return Zone::bottom_left;
    if (x <= e && e <= y && y <= h - e) return Zone::left;
  }
  // Whether the point is over a button is decided by the caller, from the caption layout.
  if (over_caption_button) return Zone::caption_button;
  // caption_height comes from caption_layout.h.
  if (y < caption_height) return Zone::caption;
  return Zone::body;
}

bool is_edge(Zone zone) {
  // Relies on top_left to left being numbered 1 to 8 without a gap; a zone placed among them would
  // count as an edge.
  return static_cast<int>(zone) >= static_cast<int>(Zone::top_left) &&
         static_cast<int>(zone) <= static_cast<int>(Zone::left);
}

platform::PointerShape pointer_of(Zone zone, const WindowState& state) {
  using platform::PointerShape;
  if (!is_edge(zone) || !state.resizable || state.maximised()) return PointerShape::arrow;
  switch (zone) {
    case Zone::top_left:
    case Zone::bottom_right: return PointerShape::size_nwse;
    case Zone::top:
    case Zone::bottom: return PointerShape::size_ns;
    case Zone::top_right:
    case Zone::bottom_left: return PointerShape::size_nesw;
    // Only right and left reach here, since is_edge passed.
    default: return PointerShape::size_we;
  }
}

PressAction press_action(Zone zone, const WindowState& state) {
  const bool maximised = state.maximised();
  // Edges do nothing while the window is fixed in size or maximised.
  if (is_edge(zone)) return state.resizable && !maximised ? PressAction::resize : PressAction::none;
  switch (zone) {
    case Zone::caption: return state.drag_mode >= 1 && !maximised ? PressAction::move : PressAction::none;
    // Caption buttons take presses even while maximised.
    case Zone::caption_button: return PressAction::press_caption_button;
    case Zone::body:
      // Drag modes 3 and 4 also move by the body; mode 1 or 2 moves only by the caption.
      return (state.drag_mode == 3 || state.drag_mode == 4) && !maximised ? PressAction::move
                                                                          : PressAction::none;
    default: return PressAction::none;
  }
}

}  // namespace kit
