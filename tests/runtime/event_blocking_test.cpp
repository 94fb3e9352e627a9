#include "runtime/event_blocking.h"

#include <gtest/gtest.h>

namespace {

TEST(EventBlocking, NestsAndNeverFallsBelowZero) {
  runtime::EventBlockCounter counter;
  EXPECT_FALSE(counter.blocked());
  counter.lower();  // a fall at 0 stays at 0
  EXPECT_EQ(counter.count(), 0);
  counter.raise();
  counter.raise();
  counter.lower();
  EXPECT_TRUE(counter.blocked());
  counter.lower();
  EXPECT_FALSE(counter.blocked());
  counter.lower();
  counter.raise();  // one raise after extra falls blocks again at once
  EXPECT_TRUE(counter.blocked());
}

}  // namespace
