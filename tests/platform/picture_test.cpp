// Decoding the main window's real pictures, refusing damaged ones, and
// drawing a picture stretched into a back buffer.

#include "platform/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas_pixel.h"
#include "tests/support/picture_files.h"

namespace {

std::unique_ptr<platform::Picture> decode(const std::vector<unsigned char>& bytes) {
  return platform::Picture::decode(bytes.data(), bytes.size());
}

int alpha(std::uint32_t argb) { return static_cast<int>(argb >> 24); }
int red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
int green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
int blue(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }

TEST(Picture, DecodesEveryPictureOfTheMainWindowAtItsSize) {
  struct Case {
    const char* file;
    int width, height;
  } cases[] = {
      {"background.jpg", 500, 332},    {"icon.jpg", 100, 100},
      {"minimise_normal.png", 28, 20}, {"minimise_hover.png", 28, 20}, {"minimise_pressed.png", 28, 20},
      {"maximise_normal.png", 28, 20}, {"maximise_hover.png", 28, 20}, {"maximise_pressed.png", 28, 20},
      {"restore_normal.png", 28, 20},  {"restore_hover.png", 28, 20},  {"restore_pressed.png", 28, 20},
      {"close_normal.png", 39, 20},    {"close_hover.png", 39, 20},    {"close_pressed.png", 39, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto picture = decode(read_picture(c.file));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), c.width);
    EXPECT_EQ(picture->height(), c.height);
  }
}

TEST(Picture, KeepsColoursAndTransparency) {
  // The background is an opaque, pale photograph.
  auto background = decode(read_picture("background.jpg"));
  ASSERT_TRUE(background);
  std::uint32_t corner = background->pixel(2, 2);
  EXPECT_EQ(alpha(corner), 255);
  EXPECT_GT(red(corner) + green(corner) + blue(corner), 3 * 180);

  // The icon: a blue shirt on white.
  auto icon = decode(read_picture("icon.jpg"));
  ASSERT_TRUE(icon);
  std::uint32_t shirt = icon->pixel(35, 80), paper = icon->pixel(2, 2);
  EXPECT_GT(blue(shirt), red(shirt) + 60);
  EXPECT_GT(red(paper) + green(paper) + blue(paper), 3 * 240);

  // A normal caption button is mostly transparent; the close button's hover
  // tile is an opaque orange-red along its top edge.
  auto normal = decode(read_picture("minimise_normal.png"));
  ASSERT_TRUE(normal);
  EXPECT_LT(alpha(normal->pixel(1, 1)), 64);
  auto hover = decode(read_picture("close_hover.png"));
  ASSERT_TRUE(hover);
  EXPECT_TRUE(background->opaque());
  EXPECT_FALSE(hover->opaque());
  std::uint32_t top = hover->pixel(1, 0);
  EXPECT_EQ(alpha(top), 255);
  EXPECT_GT(red(top), 200);
  EXPECT_LT(blue(top), 100);
  EXPECT_LT(alpha(hover->pixel(1, 19)), alpha(top));
  // Outside the picture there is nothing.
  EXPECT_EQ(hover->pixel(39, 0), 0u);
  EXPECT_EQ(hover->pixel(-1, 0), 0u);
}

TEST(Picture, DamagedOrForeignBytesGiveNoPicture) {
  std::vector<unsigned char> jpeg = read_picture("background.jpg");
  std::vector<unsigned char> png = read_picture("close_hover.png");
  ASSERT_FALSE(jpeg.empty());
  ASSERT_FALSE(png.empty());
  auto cut = [](std::vector<unsigned char> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
  };
  auto spoil = [](std::vector<unsigned char> bytes, std::size_t from) {
    for (std::size_t i = from; i < bytes.size(); i += 7) bytes[i] ^= 0x5A;
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
      {"JPEG cut in half", cut(jpeg, jpeg.size() / 2)},
      {"JPEG header only", cut(jpeg, 200)},
      {"JPEG signature only", cut(jpeg, 3)},
      {"JPEG with spoilt data", spoil(jpeg, 700)},
      {"PNG cut in half", cut(png, png.size() / 2)},
      {"PNG signature only", cut(png, 8)},
      {"PNG with spoilt data", spoil(png, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(decode(c.bytes));
  }
  EXPECT_FALSE(platform::Picture::decode(nullptr, 10));
}

TEST(Picture, DrawsStretchedIntoTheRectangleWithinTheClip) {
  auto background = decode(read_picture("background.jpg"));
  ASSERT_TRUE(background);
  platform::Canvas canvas(492, 273);
  canvas.clear(0x00FFFFFF);
  platform::draw_picture(canvas, *background, {1, 1, 490, 271});
  // The one-pixel margin stays clear; the picture's corners land on the
  // rectangle's corners, however its proportions change.
  EXPECT_EQ(canvas_pixel(canvas, 0, 0), 0u);
  EXPECT_EQ(canvas_pixel(canvas, 491, 272), 0u);
  EXPECT_EQ(alpha(canvas_pixel(canvas, 1, 1)), 255);
  EXPECT_EQ(alpha(canvas_pixel(canvas, 490, 271)), 255);
  auto near = [](std::uint32_t a, std::uint32_t b) {
    return std::abs(red(a) - red(b)) < 24 && std::abs(green(a) - green(b)) < 24 &&
           std::abs(blue(a) - blue(b)) < 24;
  };
  EXPECT_TRUE(near(canvas_pixel(canvas, 1, 1), background->pixel(0, 0)));
  EXPECT_TRUE(near(canvas_pixel(canvas, 490, 271), background->pixel(499, 331)));
  EXPECT_TRUE(near(canvas_pixel(canvas, 1 + 245, 1 + 135), background->pixel(250, 166)));

  // Within a clip, nothing outside it changes.
  canvas.clear(0x00FFFFFF);
  {
    auto clip = canvas.clip({100, 100, 10, 10});
    platform::draw_picture(canvas, *background, {1, 1, 490, 271});
  }
  EXPECT_EQ(alpha(canvas_pixel(canvas, 105, 105)), 255);
  EXPECT_EQ(canvas_pixel(canvas, 99, 105), 0u);
  EXPECT_EQ(canvas_pixel(canvas, 110, 105), 0u);
}

TEST(Picture, CanvasesCopyOverOrInPlaceOfWhatIsThere) {
  platform::Canvas source(4, 3);
  source.clear(0x80FF0000);  // half-transparent red
  platform::Canvas target(10, 10);
  struct Case {
    platform::Blend blend;
    std::uint32_t inside;
  } cases[] = {{platform::Blend::over, 0xFFFF7F7F}, {platform::Blend::replace, 0x80FF0000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.blend));
    target.clear(0xFFFFFFFF);
    platform::draw_canvas(target, source, 5, 6, c.blend);
    std::uint32_t inside = canvas_pixel(target, 5, 6);
    EXPECT_EQ(alpha(inside), alpha(c.inside));
    EXPECT_NEAR(red(inside), red(c.inside), 2);
    EXPECT_NEAR(green(inside), green(c.inside), 2);
    EXPECT_EQ(canvas_pixel(target, 8, 8), canvas_pixel(target, 5, 6));
    EXPECT_EQ(canvas_pixel(target, 9, 8), 0xFFFFFFFFu);
    EXPECT_EQ(canvas_pixel(target, 8, 9), 0xFFFFFFFFu);
    EXPECT_EQ(canvas_pixel(target, 4, 6), 0xFFFFFFFFu);
  }
}

}  // namespace
