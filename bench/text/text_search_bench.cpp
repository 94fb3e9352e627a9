// Throughput of locate_text and text_between on large pages, beside memmem
// on the same buffers. Pages of 1 MB and 16 MB in ASCII, GBK and UTF-8 text
// hold the markers near their end. After the benchmarks a table gives each
// search's time as a multiple of memmem's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "resolver/constant_segment.h"
#include "resolver/text_between.h"
#include "text/block.h"
#include "text/text.h"

namespace {

// kStart is the text that locate_text and memmem look for, and make_page writes it before the
// path, with kEnd right after. between() uses start_marker and end_marker from the resolver
// headers instead, so its check only passes when those markers pick out this same path.
const char kStart[] = "var furl=\"";
const char kEnd[] = "\";</script>";

// A page of about `size` bytes of filler in the given encoding, with the
// script holding the path near its end.
std::string make_page(const std::string& kind, size_t size) {
  std::string line;
  // The only kinds used are "ascii", "gbk" and "utf8". Each gives one filler line that is repeated
  // to fill the page.
  if (kind == "ascii") line = "<div class=\"song\"><a href=\"/play/12345.html\">Dance mix 2010</a></div>\n";
  if (kind == "gbk") line = "<li>\xD6\xD0\xCE\xC4\xB8\xE8\xC7\xFA \xCE\xE8\xC7\xFA\xB4\xAE\xC9\xD5 DJ</li>\n";
  if (kind == "utf8") line = "<li>\xE4\xB8\xAD\xE6\x96\x87\xE6\xAD\x8C\xE6\x9B\xB2 \xE8\x88\x9E\xE6\x9B\xB2 DJ</li>\n";
  std::string page;
  page.reserve(size + 256);
  while (page.size() + line.size() < size - 128) page += line;
  page += "<script>" + std::string(kStart) + "2010/12/mix.mp3" + kEnd + "\n";
  while (page.size() < size) page += ' ';
  return page;
}

// Each page is built once per (kind, size) and kept until exit, so repetitions and all three
// searches on a kind read the same buffer. A built page is never empty, so an empty entry means
// the page has not been built yet.
const std::string& page(const std::string& kind, size_t size) {
  static std::map<std::pair<std::string, size_t>, std::string> pages;
  auto& p = pages[{kind, size}];
  if (p.empty()) p = make_page(kind, size);
  return p;
}

void locate(benchmark::State& state, const std::string& kind) {
  const std::string& text = page(kind, static_cast<size_t>(state.range(0)));
  // SetBytesProcessed counts the whole page on every iteration, as the other two benchmarks do, so
  // the three rates compare directly.
  for (auto _ : state) benchmark::DoNotOptimize(locate_text(text.c_str(), kStart, 0, 0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void between(benchmark::State& state, const std::string& kind) {
  const std::string& text = page(kind, static_cast<size_t>(state.range(0)));
  // The result is checked once before timing, so a wrong path is reported as an error instead of
  // being timed.
  const char* check = text_between(text.c_str(), start_marker, end_marker);
  if (std::strcmp(check, "2010/12/mix.mp3") != 0) state.SkipWithError("path not found");
  free_block(check);
  for (auto _ : state) {
    const char* path = text_between(text.c_str(), start_marker, end_marker);
    benchmark::DoNotOptimize(path);
    // Each result block is freed inside the loop, so memory does not grow with the number of
    // iterations.
    free_block(path);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void with_memmem(benchmark::State& state, const std::string& kind) {
  const std::string& text = page(kind, static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // The end marker is sought only from just past the start marker, as a between-search needs.
    // Subtracting 1 from each sizeof leaves out the terminating NUL.
    const void* s = memmem(text.data(), text.size(), kStart, sizeof kStart - 1);
    const char* after = static_cast<const char*>(s) + sizeof kStart - 1;
    const void* e = memmem(after, text.size() - static_cast<size_t>(after - text.data()), kEnd, sizeof kEnd - 1);
    benchmark::DoNotOptimize(e);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Keeps each run's time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Runs are keyed by full name, such as "memmem/gbk/1048576". All are registered in
    // microseconds, so the quotients in the table have no unit.
    for (const auto& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\n%-28s %14s %14s\n", "page", "locate/memmem", "between/memmem");
    for (const auto& [name, memmem_time] : times_) {
      // The rfind at 0 is a prefix test, and substr(7) drops "memmem/". A page gets a row only
      // when both other searches also ran on it, which a filter can prevent.
      if (name.rfind("memmem/", 0) != 0) continue;
      const std::string rest = name.substr(7);
      const auto locate_it = times_.find("locate_text/" + rest);
      const auto between_it = times_.find("text_between/" + rest);
      if (locate_it == times_.end() || between_it == times_.end()) continue;
      std::printf("%-28s %13.2fx %13.2fx\n", rest.c_str(), locate_it->second / memmem_time,
                  between_it->second / memmem_time);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  record_constant_segment(constant_segment, constant_segment_size);
  for (const char* kind : {"ascii", "gbk", "utf8"}) {
    const std::string k = kind;
    // Three benchmarks are registered per kind, each at 1,048,576 and 16,777,216 bytes. The kind
    // is bound as an extra argument, and the name prefixes are the ones PrintRatios looks for.
    for (auto* b : {benchmark::RegisterBenchmark(("locate_text/" + k).c_str(), locate, k),
                    benchmark::RegisterBenchmark(("text_between/" + k).c_str(), between, k),
                    benchmark::RegisterBenchmark(("memmem/" + k).c_str(), with_memmem, k)})
      b->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The reporter prints as the console one does and keeps the times, so the ratio table follows
  // all the runs.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
