/*
 * Decides double clicks by comparing each press with the remembered one; a match clears that
 * memory, and any other press replaces it.
 */
#include "platform/click_tracker.h"

#include <cstdlib>

namespace platform {

bool ClickTracker::press_is_double(WindowHandle window, int button, std::int32_t x, std::int32_t y,
                                   std::uint32_t server_time) {
  // Server time wraps every 49.7 days; the unsigned difference still holds.
  constexpr std::int32_t half = double_click_square / 2;
  // With half equal to 2, a press at x 12 after one at x 10 still counts, and one at x 13 does
  // not.
  bool is_double = have_press_ && window == window_ && button == button_ &&
                   server_time - time_ <= double_click_time_ms && std::abs(x - x_) <= half &&
                   std::abs(y - y_) <= half;
  if (is_double) {
    have_press_ = false;
  } else {
    have_press_ = true;
    window_ = window;
    button_ = button;
    x_ = x;
    y_ = y;
    time_ = server_time;
  }
  return is_double;
}

}  // namespace platform
