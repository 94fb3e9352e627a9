// One size change of the skinned main window: a new back buffer of the new
// size, the skin painted again (background stretched from the decoded
// picture, frame lines, icon, title) and copied with the caption buttons
// into the buffer. At the stored size and at a full HD screen.

#include <benchmark/benchmark.h>

#include "kit/skin_painter.h"
#include "tests/support/main_window_pictures.h"

namespace {

void size_change(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  platform::Font font("WenQuanYi Zen Hei", 12, platform::FontLook::halo, 254);
  kit::SkinSettings settings = main_window_skin();
  kit::SkinPainter painter(settings, font);
  kit::CaptionButtons buttons;
  // Alternate between two sizes one pixel apart, as a sizing drag does.
  int step = 0;
  for (auto _ : state) {
    int w = width - (step & 1), h = height - (step & 1);
    ++step;
    platform::Canvas buffer(w, h);
    painter.resize(w, h);
    painter.paint(buffer, buttons);
    benchmark::DoNotOptimize(buffer.width());
  }
}
BENCHMARK(size_change)->Args({492, 273})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
