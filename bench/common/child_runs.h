#pragma once
// Whole processes timed from outside, for benchmarks that set this program's
// work beside command-line tools doing the same job.

#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Run {
  double seconds = 0;
  long peak_kb = 0;  // the largest resident size of the process or of any child it waited for
  bool ok = false;   // exited with 0
};

// Starts a program (looked up on PATH), waits for it, and measures its wall
// time and peak memory.
Run run(const std::vector<std::string>& arguments);

struct Summary {
  double median_seconds = 0;
  long peak_kb = 0;  // the largest of all runs
  bool ok = true;    // every run exited with 0
};

Summary repeat(const std::vector<std::string>& arguments, int repetitions);

// Runs two programs in turn, `repetitions` times each, so that a change in
// the machine's load (other builds, other benchmarks) falls on both alike.
std::pair<Summary, Summary> compare(const std::vector<std::string>& first,
                                    const std::vector<std::string>& second, int repetitions);

// The path of the running program, so that it can start itself as a child;
// empty when it cannot be read.
std::string own_executable();

}  // namespace bench
