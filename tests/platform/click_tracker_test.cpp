#include "platform/click_tracker.h"

#include <gtest/gtest.h>

#include "common/case_name.h"

namespace {

struct Press {
  platform::WindowHandle window;
  int button;
  int x, y;
  std::uint32_t time;
  bool expect_double;
};

struct ClickCase {
  const char* what;
  std::vector<Press> presses;
};

class ClickTrackerTest : public testing::TestWithParam<ClickCase> {};

TEST_P(ClickTrackerTest, PressesMakeDoubleClicksOnlyWithinTheLimits) {
  platform::ClickTracker tracker;
  int n = 0;
  for (const Press& p : GetParam().presses) {
    EXPECT_EQ(tracker.press_is_double(p.window, p.button, p.x, p.y, p.time), p.expect_double)
        << GetParam().what << ", press " << n;
    ++n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTrackerTest,
    testing::Values(
        ClickCase{"fast second press in place", {{1, 1, 10, 10, 1000, false}, {1, 1, 10, 10, 1200, true}}},
        ClickCase{"exactly 500 ms", {{1, 1, 10, 10, 1000, false}, {1, 1, 10, 10, 1500, true}}},
        ClickCase{"501 ms is too slow", {{1, 1, 10, 10, 1000, false}, {1, 1, 10, 10, 1501, false}}},
        ClickCase{"2 px off stays inside the square", {{1, 1, 10, 10, 0, false}, {1, 1, 12, 8, 100, true}}},
        ClickCase{"3 px off leaves the square", {{1, 1, 10, 10, 0, false}, {1, 1, 13, 10, 100, false}}},
        ClickCase{"other button", {{1, 1, 10, 10, 0, false}, {1, 3, 10, 10, 100, false}}},
        ClickCase{"other window", {{1, 1, 10, 10, 0, false}, {2, 1, 10, 10, 100, false}}},
        ClickCase{"a third fast press starts a new pair",
                  {{1, 1, 5, 5, 0, false}, {1, 1, 5, 5, 100, true}, {1, 1, 5, 5, 200, false},
                   {1, 1, 5, 5, 300, true}}},
        ClickCase{"a slow press becomes the first of a new pair",
                  {{1, 1, 5, 5, 0, false}, {1, 1, 5, 5, 900, false}, {1, 1, 5, 5, 1000, true}}},
        ClickCase{"server time wrapping around",
                  {{1, 1, 5, 5, 0xFFFFFF00u, false}, {1, 1, 5, 5, 0x00000010u, true}}}),
    NameByWhat());

}  // namespace
