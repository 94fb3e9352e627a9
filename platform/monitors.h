#pragma once
// The monitors of the desktop and the choices made among them: the monitor a
// window centred on the screen stands on, the monitor that holds a window,
// and the part of a monitor that windows may cover. Plain values only, so
// that layouts of several monitors can be tried without having them.

#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace platform {

struct Monitor {
  Rect area;  // on the screen, in pixels
  bool primary = false;
};

// What the display tells of its desktop, as read at one moment.
struct Desktop {
  Rect screen;                    // the whole X screen
  std::vector<Monitor> monitors;  // in the server's order; empty without monitor information
  std::optional<Rect> work_area;  // the window manager's _NET_WORKAREA, when it publishes one
};

// The primary monitor; the first one when none is primary; the whole screen
// when the desktop has no monitors.
Rect primary_monitor(const Desktop& desktop);

// The monitor that holds the most of `window`; the first of them on a tie.
// A window that overlaps no monitor is held by the one nearest its centre.
// The whole screen when the desktop has no monitors.
Rect monitor_holding(const Desktop& desktop, const Rect& window);

// The part of `monitor` that windows may cover: where the work area overlaps
// it, else the whole monitor.
Rect work_area_on(const Desktop& desktop, const Rect& monitor);

}  // namespace platform
