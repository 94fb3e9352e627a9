/*
 * Times child processes from outside: run starts one program through the PATH, waits for it with
 * wait4 to read its exit status and peak resident size, and takes wall time on the steady clock.
 * repeat and compare gather runs and reduce each list with summarise to a median time, the largest
 * peak and whether every run exited with 0; compare alternates the two programs in each round.
 */
#include "child_runs.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace bench {

Run run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  Run result;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  // A failed spawn or wait returns the defaults: zero time, zero peak and ok false.
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peak_kb = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

namespace {

Summary summarise(const std::vector<Run>& runs) {
  Summary summary;
  std::vector<double> times;
  for (const Run& one : runs) {
    summary.ok = summary.ok && one.ok;
    times.push_back(one.seconds);
    summary.peak_kb = std::max(summary.peak_kb, one.peak_kb);
  }
  std::sort(times.begin(), times.end());
  // With an even count this takes the upper of the two middle times: with four runs, index 2; zero
  // repetitions leave the median 0 and ok true.
  if (!times.empty()) summary.median_seconds = times[times.size() / 2];
  return summary;
}

}  // namespace

Summary repeat(const std::vector<std::string>& arguments, int repetitions) {
  std::vector<Run> runs;
  for (int i = 0; i < repetitions; ++i) runs.push_back(run(arguments));
  return summarise(runs);
}

std::pair<Summary, Summary> compare(const std::vector<std::string>& first,
                                    const std::vector<std::string>& second, int repetitions) {
  std::vector<Run> first_runs, second_runs;
  for (int i = 0; i < repetitions; ++i) {
    first_runs.push_back(run(first));
    second_runs.push_back(run(second));
  }
  return {summarise(first_runs), summarise(second_runs)};
}

std::string own_executable() {
  char path[4096] = {};
  // readlink writes no terminator, so the returned length sets the string's end; on failure it
  // returns -1 and the result is empty.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

}  // namespace bench
