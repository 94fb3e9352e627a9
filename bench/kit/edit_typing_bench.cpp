// One typed character in an edit box 300 px wide: the insert into the
// document and the layout's update, timed alone (a Backspace after each
// keeps the content's size and is not timed). Content of 1 KB, 10 KB and
// 100 KB, as one long line without spaces (a pasted address, and Chinese
// text) and as many short lines; the character goes in at the start, where
// the most text follows it, and in the middle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "edit_contents.h"
#include "kit/edit_document.h"
#include "kit/edit_layout.h"

namespace {

using edit_contents::long_address;
using edit_contents::long_chinese_line;
using edit_contents::short_lines;

constexpr int px = 1024;

// Stands in for the font: a few microseconds a call, as a glyph lookup and
// shaping take, so that a layout that measured each character on every
// keystroke would show.
int measure_like_a_font(std::string_view character) {
  volatile unsigned spin = 0;
  for (int i = 0; i < 2000; ++i) spin = spin + static_cast<unsigned char>(character[0]);
  const auto first = static_cast<unsigned char>(character[0]);
  if (first >= 0x80) return 12 * px;
  return (first == 'i' || first == 'l' || first == '.' || first == '/') ? 3 * px : 7 * px;
}

void type_one_character(benchmark::State& state, std::string (*make)(std::size_t), bool middle) {
  kit::EditDocument document;
  document.replace_all(make(static_cast<std::size_t>(state.range(0))));
  kit::EditLayout layout(measure_like_a_font, 300 * px);
  layout.relayout(document.text());
  const std::size_t at = middle ? document.text().size() / 2 : 0;
  document.set_caret(at, false);

  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    document.insert("k");
    const kit::TextChange& typed = document.last_change();
    layout.update(document.text(), typed.position, typed.removed, typed.inserted);
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());

    document.backspace();
    const kit::TextChange& erased = document.last_change();
    layout.update(document.text(), erased.position, erased.removed, erased.inserted);
  }
  state.counters["lines"] = static_cast<double>(layout.line_count());
}

void long_line_start(benchmark::State& s) { type_one_character(s, long_address, false); }
void long_line_middle(benchmark::State& s) { type_one_character(s, long_address, true); }
void long_chinese_line_start(benchmark::State& s) { type_one_character(s, long_chinese_line, false); }
void short_lines_start(benchmark::State& s) { type_one_character(s, short_lines, false); }
void short_lines_middle(benchmark::State& s) { type_one_character(s, short_lines, true); }

// 1 KB, 10 KB and 100 KB of content, timed by the loop's own clock.
void content_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 10)->Arg(10 << 10)->Arg(100 << 10)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(long_line_start)->Apply(content_sizes);
BENCHMARK(long_line_middle)->Apply(content_sizes);
BENCHMARK(long_chinese_line_start)->Apply(content_sizes);
BENCHMARK(short_lines_start)->Apply(content_sizes);
BENCHMARK(short_lines_middle)->Apply(content_sizes);

BENCHMARK_MAIN();
