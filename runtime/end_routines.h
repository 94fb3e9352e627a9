#pragma once
// The routines to run at a normal end, in the order they were registered.

#include <algorithm>
#include <vector>

namespace runtime {

using EndRoutine = void (*)();

class EndRoutineList {
 public:
  // Adds the routine at the end unless it is in the list already; null is ignored.
  void add(EndRoutine routine) {
    if (routine && std::find(routines_.begin(), routines_.end(), routine) == routines_.end())
      routines_.push_back(routine);
  }
  // Runs each routine once, in order, and empties the list. A routine that
  // registers another during the run does not get it run now.
  void run_and_clear() {
    std::vector<EndRoutine> routines;
    routines.swap(routines_);
    for (EndRoutine routine : routines) routine();
  }
  void clear() { routines_.clear(); }
  std::size_t size() const { return routines_.size(); }

 private:
  std::vector<EndRoutine> routines_;
};

}  // namespace runtime
