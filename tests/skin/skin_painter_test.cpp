// The skin painted into a back buffer at the main window's size, from the
// real pictures: background, frame lines, icon, title and caption buttons.

#include "kit/skin_painter.h"

#include <gtest/gtest.h>

#include "platform/canvas_pixel.h"
#include "tests/support/main_window_pictures.h"

namespace {

struct Painted {
  platform::Font font{"WenQuanYi Zen Hei", 12, platform::FontLook::halo, 254};
  kit::SkinSettings settings;
  kit::SkinPainter painter;
  kit::CaptionButtons buttons;
  platform::Canvas canvas{492, 273};

  explicit Painted(kit::SkinSettings s) : settings(std::move(s)), painter(settings, font) {
    painter.resize(492, 273);
    paint();
  }
  void paint() { painter.paint(canvas, buttons); }
  std::uint32_t at(int x, int y) { return platform::canvas_pixel(canvas, x, y); }
};

int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }
bool grey(std::uint32_t argb, int level, int tolerance = 6) {
  return std::abs(channel(argb, 16) - level) <= tolerance && std::abs(channel(argb, 8) - level) <= tolerance &&
         std::abs(channel(argb, 0) - level) <= tolerance;
}

TEST(SkinPainter, PaintsBackgroundFrameAndCaptionWhereTheyBelong) {
  Painted p(main_window_skin());
  auto background = platform::Picture::decode(p.settings.background_picture.data(),
                                              p.settings.background_picture.size());
  ASSERT_TRUE(background);
  // The outer line: grey 128 at alpha 150 over white on the outermost ring.
  for (auto [x, y] : {std::pair{100, 0}, {0, 100}, {491, 100}, {100, 272}}) {
    SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
    EXPECT_TRUE(grey(p.at(x, y), 128 * 150 / 255 + 255 - 150));
  }
  // The inner line lightens the background's edge; inside, the background
  // itself, stretched from 500 x 332 to 490 x 271.
  std::uint32_t inner = p.at(100, 1), inside = p.at(100, 2);
  EXPECT_GT(channel(inner, 16) + channel(inner, 8), channel(inside, 16) + channel(inside, 8));
  std::uint32_t centre = p.at(1 + 245, 1 + 135), source = background->pixel(250, 166);
  for (int shift : {16, 8, 0}) EXPECT_NEAR(channel(centre, shift), channel(source, shift), 20);
  // The icon at (5, 5), 16 x 16: the blue shirt.
  std::uint32_t shirt = p.at(5 + 8, 5 + 10);
  EXPECT_GT(channel(shirt, 0), channel(shirt, 16) + 60);
  // The title starts at x 26: dark glyph pixels there, none left of it.
  int dark = 0;
  for (int x = 26; x < 60; ++x)
    for (int y = 5; y < 25; ++y) dark += channel(p.at(x, y), 8) < 90;
  EXPECT_GT(dark, 10);
}

TEST(SkinPainter, CaptionButtonsShowTheirLooks) {
  Painted p(main_window_skin());
  // The group covers x 397 to 491 and y 0 to 19. Normal looks are mostly
  // transparent: the close button's top row is near the background there.
  std::uint32_t normal = p.at(460, 2);
  EXPECT_LT(std::abs(channel(normal, 16) - channel(normal, 0)), 40);
  struct Case {
    int button;
    void (kit::CaptionButtons::*step)(int);
    int x;
    bool reddish;
  } cases[] = {
      {2, &kit::CaptionButtons::pointer_over, 460, true},  // close: orange-red
      {0, &kit::CaptionButtons::pointer_over, 400, false},  // minimise: light blue
      {1, &kit::CaptionButtons::press, 430, false},         // maximise pressed: dark blue
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    kit::CaptionButtons fresh;
    p.buttons = fresh;
    (p.buttons.*c.step)(c.button);
    p.paint();
    std::uint32_t top = p.at(c.x, 1);
    if (c.reddish) {
      EXPECT_GT(channel(top, 16), channel(top, 0) + 100);
    } else {
      EXPECT_GT(channel(top, 0), channel(top, 16) + 60);
    }
  }
  // Left of the group nothing changes.
  EXPECT_EQ(p.at(396, 1), Painted(main_window_skin()).at(396, 1));
}

TEST(SkinPainter, TheGroupFollowsTheRightEdgeAndTheBackgroundStretches) {
  Painted p(main_window_skin());
  p.painter.resize(800, 400);
  platform::Canvas wide(800, 400);
  p.buttons.pointer_over(2);
  p.painter.paint(wide, p.buttons);
  std::uint32_t close = platform::canvas_pixel(wide, 800 - 39 + 5, 1);
  EXPECT_GT(channel(close, 16), channel(close, 0) + 100);
  // The picture's bottom row lands at the window's, inside the lines.
  auto background = platform::Picture::decode(p.settings.background_picture.data(),
                                              p.settings.background_picture.size());
  std::uint32_t corner = platform::canvas_pixel(wide, 400, 397), source = background->pixel(250, 331);
  for (int shift : {16, 8, 0}) EXPECT_NEAR(channel(corner, shift), channel(source, shift), 20);
}

TEST(SkinPainter, UndecodablePicturesAreLeftOut) {
  kit::SkinSettings s = main_window_skin();
  s.background_picture = {0xFF, 0xD8, 0xFF, 0x00, 0x01};
  s.caption_icon = {1, 2, 3};
  s.caption_button_pictures = {'P', 'S', 'E', 'T', 9};
  Painted p(s);
  // A white inside framed by the two lines; an empty icon place; no button
  // pictures, yet the buttons keep their codes by place.
  EXPECT_EQ(p.at(250, 150), 0xFFFFFFFFu);
  EXPECT_EQ(p.at(5 + 8, 5 + 10), 0xFFFFFFFFu);
  EXPECT_EQ(p.at(460, 2), 0xFFFFFFFFu);
  EXPECT_TRUE(grey(p.at(100, 0), 128 * 150 / 255 + 255 - 150));
  EXPECT_EQ(p.painter.button_code(0), kit::caption_button_minimise);
  EXPECT_EQ(p.painter.button_code(1), kit::caption_button_maximise);
  EXPECT_EQ(p.painter.button_code(2), kit::caption_button_close);
}

}  // namespace
