// One size change of the skinned main window: a new back buffer of the new
// size, the skin painted again (background stretched from the decoded
// picture, frame lines, icon, title) and copied with the caption buttons
// into the buffer. At the stored size and at a full HD screen.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "kit/picture_set.h"
#include "kit/skin_painter.h"

namespace {

std::vector<unsigned char> read_picture(const std::string& name) {
  std::ifstream in(std::string(PICTURES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

kit::SkinSettings main_window_skin() {
  auto looks = [](const std::string& button) {
    return std::vector<std::vector<unsigned char>>{read_picture(button + "_normal.png"),
                                                   read_picture(button + "_hover.png"),
                                                   read_picture(button + "_pressed.png")};
  };
  kit::SkinSettings s;
  s.background_picture = read_picture("background.jpg");
  s.background_fit = 1;
  s.caption_icon = read_picture("icon.jpg");
  s.caption_button_pictures = kit::write_picture_sets({{"", "", looks("minimise"), kit::caption_button_minimise},
                                                       {"", "", looks("maximise"), kit::caption_button_maximise},
                                                       {"", "", looks("close"), kit::caption_button_close}});
  s.title = "sovra\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7\xBD\xE2\xCE\xF6\xC6\xF7";
  return s;
}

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
