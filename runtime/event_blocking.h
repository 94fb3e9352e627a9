#pragma once
// The counter that keeps events from their handlers while it is above 0.

#include <cstdint>

namespace runtime {

class EventBlockCounter {
 public:
  void raise() { ++count_; }
  // Lowers the counter; it never goes below 0.
  void lower() {
    if (count_ > 0) --count_;
  }
  bool blocked() const { return count_ > 0; }
  std::int32_t count() const { return count_; }

 private:
  std::int32_t count_ = 0;
};

}  // namespace runtime
