/*
 * Chooses among the desktop's monitors using plain Rect values. The holding monitor is the one
 * with the largest overlap area; for a window that overlaps none, the nearest one is found by
 * squared distance in doubled coordinates.
 */
#include "platform/monitors.h"

#include <cstdint>

namespace platform {

namespace {

// The area is computed in 64 bits, so large rectangles cannot overflow int.
std::int64_t overlap(const Rect& a, const Rect& b) {
  Rect common = intersection(a, b);
  return common.empty() ? 0 : std::int64_t{common.width} * common.height;
}

// Twice the distance along one axis from `at` (doubled) to the span
// [start, start + length).
std::int64_t doubled_gap(std::int64_t at, int start, int length) {
  // Example: start 0, length 100 gives the doubled span [0, 200]; at 250 the result is 50, which
  // is 25 real pixels.
  std::int64_t low = 2 * std::int64_t{start}, high = 2 * (std::int64_t{start} + length);
  return at < low ? low - at : at > high ? at - high : 0;
}

std::int64_t squared_distance(const Rect& monitor, std::int64_t doubled_x, std::int64_t doubled_y) {
  std::int64_t dx = doubled_gap(doubled_x, monitor.x, monitor.width);
  std::int64_t dy = doubled_gap(doubled_y, monitor.y, monitor.height);
  // These are four times the true squared distance, which leaves comparisons between monitors
  // unchanged.
  return dx * dx + dy * dy;
}

}  // namespace

Rect primary_monitor(const Desktop& desktop) {
  for (const Monitor& monitor : desktop.monitors) {
    if (monitor.primary) return monitor.area;
  }
  return desktop.monitors.empty() ? desktop.screen : desktop.monitors.front().area;
}

Rect monitor_holding(const Desktop& desktop, const Rect& window) {
  if (desktop.monitors.empty()) return desktop.screen;
  const Monitor* best = nullptr;
  std::int64_t most = 0;
  for (const Monitor& monitor : desktop.monitors) {
    std::int64_t covered = overlap(monitor.area, window);
    // The strict comparison keeps the first monitor on a tie; a monitor with zero overlap is never
    // chosen.
    if (covered > most) {
      most = covered;
      best = &monitor;
    }
  }
  if (best) return best->area;
  // Off every monitor: the nearest to the window's centre, in doubled
  // coordinates so that odd sizes need no rounding.
  std::int64_t centre_x = 2 * std::int64_t{window.x} + window.width;
  // Example: a window at x -300 and 101 wide gives centre_x = -600 + 101 = -499, i.e. -249.5
  // without doubling.
  std::int64_t centre_y = 2 * std::int64_t{window.y} + window.height;
  best = &desktop.monitors.front();
  std::int64_t nearest = squared_distance(best->area, centre_x, centre_y);
  for (const Monitor& monitor : desktop.monitors) {
    std::int64_t distance = squared_distance(monitor.area, centre_x, centre_y);
    // The strict comparison keeps the earliest monitor at equal distance.
    if (distance < nearest) {
      nearest = distance;
      best = &monitor;
    }
  }
  return best->area;
}

Rect work_area_on(const Desktop& desktop, const Rect& monitor) {
  if (!desktop.work_area) return monitor;
  Rect common = intersection(*desktop.work_area, monitor);
  // A work area lying wholly off this monitor leaves the whole monitor.
  return common.empty() ? monitor : common;
}

}  // namespace platform
