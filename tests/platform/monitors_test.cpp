// Which monitor holds a window, and the part of it that a maximised window
// fills, on desktops of several monitors.

#include "platform/monitors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::Desktop;
using platform::Rect;

const Rect left{0, 0, 1024, 768}, right{1024, 0, 1024, 768};

Desktop desktop_of(std::vector<platform::Monitor> monitors, Rect screen = {0, 0, 2048, 768}) {
  Desktop desktop;
  desktop.screen = screen;
  desktop.monitors = std::move(monitors);
  return desktop;
}

bool same(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string text(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

TEST(Monitors, TheOneWithTheMostOfTheWindowHoldsIt) {
  const Rect tall{0, 0, 1920, 1080}, short_beside{1920, 0, 1024, 768};
  struct Case {
    const char* what;
    Desktop desktop;
    Rect window, holder;
  } cases[] = {
      {"wholly on the left", desktop_of({{left, false}, {right, true}}), {266, 247, 492, 273}, left},
      {"wholly on the right", desktop_of({{left, true}, {right, false}}), {1290, 247, 492, 273}, right},
      {"across the seam, more on the right", desktop_of({{left, true}, {right, false}}), {779, 247, 492, 273},
       right},
      {"across the seam, more on the left", desktop_of({{left, false}, {right, true}}), {777, 247, 492, 273},
       left},
      {"half and half: the first listed", desktop_of({{right, false}, {left, true}}), {778, 247, 492, 273},
       right},
      {"below the short monitor, partly on the tall one",
       desktop_of({{tall, true}, {short_beside, false}}, {0, 0, 2944, 1080}),
       {1900, 900, 492, 273},
       tall},
      {"off every monitor: the nearest to its centre",
       desktop_of({{tall, true}, {short_beside, false}}, {0, 0, 2944, 1080}),
       {2000, 900, 492, 273},
       short_beside},
      {"far off the right edge", desktop_of({{left, true}, {right, false}}), {3000, 100, 492, 273}, right},
      {"above the left monitor", desktop_of({{left, false}, {right, true}}), {100, -600, 492, 273}, left},
      {"no monitors: the screen", desktop_of({}), {1290, 247, 492, 273}, {0, 0, 2048, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rect holder = platform::monitor_holding(c.desktop, c.window);
    EXPECT_TRUE(same(holder, c.holder)) << text(holder);
  }
}

TEST(Monitors, TheWorkAreaOnAMonitorIsWhereTheyOverlap) {
  struct Case {
    const char* what;
    std::optional<Rect> work_area;
    Rect monitor, expected;
  } cases[] = {
      {"none published", std::nullopt, right, right},
      {"a panel along the top of the desktop", Rect{0, 24, 2048, 744}, right, {1024, 24, 1024, 744}},
      {"the same on the left monitor", Rect{0, 24, 2048, 744}, left, {0, 24, 1024, 744}},
      {"a panel at the left monitor's bottom only", Rect{0, 0, 2048, 740}, left, {0, 0, 1024, 740}},
      {"a work area over the left monitor alone", Rect{0, 0, 1024, 740}, right, right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desktop desktop = desktop_of({{left, true}, {right, false}});
    desktop.work_area = c.work_area;
    Rect area = platform::work_area_on(desktop, c.monitor);
    EXPECT_TRUE(same(area, c.expected)) << text(area);
  }
}

}  // namespace
