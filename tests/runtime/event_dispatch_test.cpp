/*
 * Checks dispatch_event against a fake window. A record names a window, a unit (0 meaning the
 * window's entry unit) and an event number. The handler pairs of that unit are searched for the
 * first one with the event number. That handler gets the record's arguments, and its boolean
 * return decides whether its result is stored back in the record. While the block counter is
 * raised, events are dropped before any lookup.
 */
#include "runtime/event_dispatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_units.h"

namespace {

using namespace test_units;

std::vector<std::string> calls;

// Records the argument count and the first argument, then returns true with 42 as the result.
bool first_handler(const std::int32_t* arguments, std::int32_t count, std::int32_t* result) {
  calls.push_back("first " + std::to_string(count) + " " + std::to_string(count ? arguments[0] : 0));
  *result = 42;
  return true;
}
bool second_handler(const std::int32_t*, std::int32_t, std::int32_t*) {
  calls.push_back("second");
  return false;
}

class EventDispatch : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    // Event 0 has two pairs, so the test can show that only the first one runs; event 3 has a pair
    // with no handler.
    fake.unit(live_unit).handlers = {{3, nullptr}, {0, first_handler}, {0, second_handler}};
    fake.unit(entry_id).handlers = {{7, second_handler}};
  }
  runtime::EventRecord record(std::uint32_t unit, std::int32_t event) {
    runtime::EventRecord r;
    r.window_id = window_id;
    r.unit_id = unit;
    r.event = event;
    return r;
  }
  FakeWindow fake;
  runtime::EventBlockCounter blocked;
};

TEST_F(EventDispatch, TheFirstPairWithTheEventGivesTheHandlerAndItsResult) {
  runtime::EventRecord r = record(live_unit, 0);
  r.argument_count = 2;
  r.arguments[0] = 11;
  EXPECT_TRUE(runtime::dispatch_event(fake.windows, blocked, r));
  EXPECT_EQ(calls, std::vector<std::string>{"first 2 11"});
  EXPECT_EQ(r.has_result, 1);
  EXPECT_EQ(r.result, 42);
}

TEST_F(EventDispatch, NoPairOrAnEmptyPairCallsNothing) {
  runtime::EventRecord unbound = record(live_unit, 5);
  runtime::EventRecord empty = record(live_unit, 3);
  EXPECT_FALSE(runtime::dispatch_event(fake.windows, blocked, unbound));
  EXPECT_FALSE(runtime::dispatch_event(fake.windows, blocked, empty));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatch, UnitZeroNamesTheWindowsOwnEntry) {
  runtime::EventRecord r = record(0, 7);
  EXPECT_TRUE(runtime::dispatch_event(fake.windows, blocked, r));
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  // The handler returned false, so no result is marked, although dispatch reports that a handler
  // was called.
  EXPECT_EQ(r.has_result, 0);
}

TEST_F(EventDispatch, ABlockedEventIsLostNotDelayed) {
  blocked.raise();
  runtime::EventRecord r = record(live_unit, 0);
  EXPECT_FALSE(runtime::dispatch_event(fake.windows, blocked, r));
  blocked.lower();
  // Nothing of it remains: the next event runs its handler once, alone.
  runtime::EventRecord next = record(live_unit, 0);
  EXPECT_TRUE(runtime::dispatch_event(fake.windows, blocked, next));
  // A single call means that the blocked record was never queued for a later run.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventDispatch, BlockedEventsAreDroppedBeforeAnyLookup) {
  blocked.raise();
  runtime::EventRecord stray = record(live_unit, 0);
  // The fake holds no window under this id, so returning false without a crash shows that the
  // block check comes before the lookup.
  stray.window_id = 0x52FFFFFF;  // would be fatal if it were looked up
  EXPECT_FALSE(runtime::dispatch_event(fake.windows, blocked, stray));
}

}  // namespace
