// A loaded window releases its units before what they hold on to: a unit
// that removes its message hook as it goes must find the hooks still there.
// (Under the sanitizers the wrong order is a use after free.)

#include <gtest/gtest.h>

#include "fake_units.h"
#include "runtime/window_entry.h"

namespace {

class HookedUnit : public test_units::FakeInstance {
 public:
  explicit HookedUnit(runtime::WindowHost& host, int* live_hooks) : host_(host), live_hooks_(live_hooks) {
    hook_ = host_.add_message_hook([](const platform::Message&) { return false; });
    ++*live_hooks_;
  }
  ~HookedUnit() override {
    host_.remove_message_hook(hook_);
    --*live_hooks_;
  }

 private:
  runtime::WindowHost& host_;
  int* live_hooks_;
  int hook_ = 0;
};

TEST(LoadedWindow, UnitsGoBeforeTheirHooksAndHost) {
  int live_hooks = 0;
  {
    auto window = std::make_unique<runtime::LoadedWindow>();
    window->host = std::make_unique<runtime::LoadedWindowHost>(*window);
    for (std::uint32_t id : {0x16000001u, 0x16000002u}) {
      window->units[id].id = id;
      window->units[id].instance = std::make_unique<HookedUnit>(*window->host, &live_hooks);
    }
    EXPECT_EQ(window->hooks.size(), 2u);
    EXPECT_EQ(live_hooks, 2);
  }
  EXPECT_EQ(live_hooks, 0);
}

TEST(LoadedWindow, HooksAreRemovedByTheirNumber) {
  runtime::LoadedWindow window;
  runtime::LoadedWindowHost host(window);
  int first = host.add_message_hook([](const platform::Message&) { return true; });
  int second = host.add_message_hook([](const platform::Message&) { return false; });
  EXPECT_NE(first, second);
  host.remove_message_hook(first);
  ASSERT_EQ(window.hooks.size(), 1u);
  EXPECT_EQ(window.hooks[0].first, second);
  host.remove_message_hook(first);  // already gone: nothing happens
  EXPECT_EQ(window.hooks.size(), 1u);
}

}  // namespace
