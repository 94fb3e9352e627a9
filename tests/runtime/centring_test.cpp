#include "runtime/centring.h"
#include "runtime/window_template.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/monitors.h"

namespace {

struct CentringCase {
  std::int32_t screen, size, edge;
};

class Centring : public testing::TestWithParam<CentringCase> {};

TEST_P(Centring, HalvesTheSpareRoomTruncatingTowardZero) {
  EXPECT_EQ(runtime::centred_edge(GetParam().screen, GetParam().size), GetParam().edge);
}

INSTANTIATE_TEST_SUITE_P(Cases, Centring,
                         testing::Values(CentringCase{1024, 492, 266},  // main window, left
                                         CentringCase{768, 273, 247},   // main window, top
                                         CentringCase{1025, 492, 266},  // odd room rounds down
                                         CentringCase{491, 492, 0},     // 1 px too narrow: 0, not -1
                                         CentringCase{490, 492, -1},
                                         CentringCase{489, 492, -1},    // 3 px too narrow
                                         CentringCase{488, 492, -2},
                                         CentringCase{492, 492, 0}),
                         [](const auto& param_info) {
                           return "screen_" + std::to_string(param_info.param.screen) + "_size_" +
                                  std::to_string(param_info.param.size);
                         });

// The main window (492 x 273) centred on the screen, on desktops of several
// monitors: it stands on the primary monitor; on the first one listed when
// none is primary; on the whole screen when the server tells of no monitors.
TEST(Centring, StandsOnThePrimaryMonitor) {
  using platform::Monitor;
  const platform::Rect left{0, 0, 1024, 768}, right{1024, 0, 1024, 768};
  struct Case {
    const char* what;
    platform::Rect screen;
    std::vector<Monitor> monitors;
    std::int32_t left, top;
  } cases[] = {
      {"no monitor information", {0, 0, 1024, 768}, {}, 266, 247},
      {"no monitor information, two monitors' width", {0, 0, 2048, 768}, {}, 778, 247},
      {"one monitor, the screen", {0, 0, 1024, 768}, {{left, true}}, 266, 247},
      {"side by side, the left one primary", {0, 0, 2048, 768}, {{left, true}, {right, false}}, 266, 247},
      {"side by side, the right one primary", {0, 0, 2048, 768}, {{left, false}, {right, true}}, 1290, 247},
      {"none primary: the first listed", {0, 0, 2048, 768}, {{right, false}, {left, false}}, 1290, 247},
      {"stacked, the lower and larger one primary",
       {0, 0, 1280, 1792},
       {{{0, 0, 1024, 768}, false}, {{0, 768, 1280, 1024}, true}},
       394,
       1143},
      {"a laptop beside and below a large monitor",
       {0, 0, 3286, 1080},
       {{{0, 0, 1920, 1080}, false}, {{1920, 312, 1366, 768}, true}},
       1920 + 437,
       312 + 247},
      {"a primary monitor smaller than the window",
       {0, 0, 1424, 768},
       {{left, false}, {{1024, 0, 400, 200}, true}},
       1024 - 46,
       -36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Desktop desktop;
    desktop.screen = c.screen;
    desktop.monitors = c.monitors;
    // The work area plays no part: the window is centred on the whole monitor.
    desktop.work_area = platform::Rect{0, 30, 100, 100};
    runtime::Corner corner = runtime::centred_on(platform::primary_monitor(desktop), 492, 273);
    EXPECT_EQ(corner.left, c.left);
    EXPECT_EQ(corner.top, c.top);
  }
}

}  // namespace

namespace {

TEST(WindowBackground, DefaultIsTheButtonFaceAndWindowsColoursAreSwapped) {
  EXPECT_EQ(runtime::background_argb(runtime::default_background), 0xFFF0F0F0u);
  EXPECT_EQ(runtime::background_argb(0x000000FF), 0xFFFF0000u);  // red in the low byte
  EXPECT_EQ(runtime::background_argb(0x00FF0000), 0xFF0000FFu);
  EXPECT_EQ(runtime::background_argb(0x00123456), 0xFF563412u);
}

}  // namespace
