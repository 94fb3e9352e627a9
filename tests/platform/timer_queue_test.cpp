#include "platform/timer_queue.h"

#include <gtest/gtest.h>

namespace {

TEST(TimerQueue, NothingToWaitForWithoutTimers) {
  platform::TimerQueue timers;
  EXPECT_FALSE(timers.wait_ms(0).has_value());
  EXPECT_FALSE(timers.take_due(1000).has_value());
}

TEST(TimerQueue, WaitsUntilTheEarliestTimer) {
  platform::TimerQueue timers;
  timers.set(1, 1, 20, 0);
  timers.set(2, 7, 5, 0);
  EXPECT_EQ(timers.wait_ms(0), 5);
  EXPECT_EQ(timers.wait_ms(3), 2);
  EXPECT_EQ(timers.wait_ms(50), 0);
  EXPECT_FALSE(timers.take_due(4).has_value());
  auto due = timers.take_due(5);
  ASSERT_TRUE(due.has_value());
  EXPECT_EQ(due->window, 2u);
  EXPECT_EQ(due->id, 7);
}

TEST(TimerQueue, ALateLoopGetsOneTickNotABurst) {
  platform::TimerQueue timers;
  timers.set(1, 1, 20, 0);
  // The loop was held up for a second: the timer fires once and is due again
  // one interval after that moment.
  ASSERT_TRUE(timers.take_due(1000).has_value());
  EXPECT_FALSE(timers.take_due(1000).has_value());
  EXPECT_EQ(timers.wait_ms(1000), 20);
}

TEST(TimerQueue, SettingAgainRestartsAndKillingStops) {
  platform::TimerQueue timers;
  timers.set(1, 1, 20, 0);
  timers.set(1, 1, 100, 10);  // same timer: restarted, not doubled
  EXPECT_EQ(timers.wait_ms(10), 100);
  timers.set(1, 2, 30, 10);
  timers.set(2, 1, 40, 10);
  timers.kill(1, 2);
  EXPECT_EQ(timers.wait_ms(10), 40);
  timers.kill_all(2);
  timers.kill(9, 9);  // unknown: nothing happens
  EXPECT_EQ(timers.wait_ms(10), 100);
  timers.kill_all(1);
  EXPECT_TRUE(timers.empty());
}

TEST(TimerQueue, IntervalsBelowOneMillisecondCountAsOne) {
  platform::TimerQueue timers;
  timers.set(1, 1, 0, 0);
  EXPECT_EQ(timers.wait_ms(0), 1);
}

}  // namespace
