#pragma once
// Makes double clicks out of button presses, as X reports none of its own.
//
// A press counts as a double click when the previous press was of the same
// button in the same window, at most 500 ms earlier by the server's clock and
// inside the 4 x 4 pixel square centred on it (the Windows defaults). A press
// that completes a double click starts no new pair: a third fast press is a
// plain press again.

#include <cstdint>

#include "platform/messages.h"

namespace platform {

constexpr std::uint32_t double_click_time_ms = 500;
constexpr std::int32_t double_click_square = 4;

class ClickTracker {
 public:
  // Tells whether this press completes a double click and remembers it.
  bool press_is_double(WindowHandle window, int button, std::int32_t x, std::int32_t y,
                       std::uint32_t server_time);

  // Forgets the last press (after the window went away, for instance).
  void forget() { have_press_ = false; }

 private:
  bool have_press_ = false;
  WindowHandle window_ = 0;
  int button_ = 0;
  std::int32_t x_ = 0, y_ = 0;
  std::uint32_t time_ = 0;
};

}  // namespace platform
