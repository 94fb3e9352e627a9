#include "runtime/centring.h"
#include "runtime/window_template.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace

namespace {

TEST(WindowBackground, DefaultIsTheButtonFaceAndWindowsColoursAreSwapped) {
  EXPECT_EQ(runtime::background_argb(runtime::default_background), 0xFFF0F0F0u);
  EXPECT_EQ(runtime::background_argb(0x000000FF), 0xFFFF0000u);  // red in the low byte
  EXPECT_EQ(runtime::background_argb(0x00FF0000), 0xFF0000FFu);
  EXPECT_EQ(runtime::background_argb(0x00123456), 0xFF563412u);
}

}  // namespace
