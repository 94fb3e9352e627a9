// One typed character in the lower edit box as the program shows it: the
// insert, the view following the edit (wrap and scroll) and the box painted
// into a 492 x 273 back buffer with the real font. Content of 1 KB, 10 KB
// and 100 KB, as one long address and as many short lines, typed at the end
// (where the person types) and at the start (where the most text follows).
#include <benchmark/benchmark.h>

#include <string>

#include "edit_contents.h"
#include "kit/edit_document.h"
#include "kit/edit_view.h"
#include "platform/canvas.h"
#include "platform/font.h"

namespace {

using edit_contents::long_address;
using edit_contents::short_lines;

void type_and_repaint(benchmark::State& state, std::string (*make)(std::size_t), bool at_end) {
  platform::Font font("WenQuanYi Zen Hei", 12, platform::FontLook::grid_fitted, 254);
  platform::Canvas canvas(492, 273);
  kit::EditDocument document;
  document.replace_all(make(static_cast<std::size_t>(state.range(0))));
  document.set_caret(at_end ? document.text().size() : 0, false);
  kit::EditView view(font);
  view.set_box({88, 98, 304, 94}, kit::EditLook{}, document);

  for (auto _ : state) {
    document.insert("k");
    view.follow_edit(document);
    view.paint(canvas, document, true, true);
    state.PauseTiming();
    document.backspace();
    view.follow_edit(document);
    state.ResumeTiming();
  }
  state.counters["lines"] = static_cast<double>(view.layout().line_count());
}

void address_at_end(benchmark::State& s) { type_and_repaint(s, long_address, true); }
void address_at_start(benchmark::State& s) { type_and_repaint(s, long_address, false); }
void short_lines_at_end(benchmark::State& s) { type_and_repaint(s, short_lines, true); }
void short_lines_at_start(benchmark::State& s) { type_and_repaint(s, short_lines, false); }

void content_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 10)->Arg(10 << 10)->Arg(100 << 10)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(address_at_end)->Apply(content_sizes);
BENCHMARK(address_at_start)->Apply(content_sizes);
BENCHMARK(short_lines_at_end)->Apply(content_sizes);
BENCHMARK(short_lines_at_start)->Apply(content_sizes);

BENCHMARK_MAIN();
