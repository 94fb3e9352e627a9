// Reading a window skin's 29 settings from a unit's property data.

#include "kit/skin_settings.h"

#include <gtest/gtest.h>

#include "kit/settings_block.h"

namespace {

// The settings as the main window stores them, in number order; the title is
// "sovra下载地址解析器" in GBK.
const char stored_title[] = "sovra\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7\xBD\xE2\xCE\xF6\xC6\xF7";
// Short byte arrays that the reader must hand back byte for byte in their settings; nothing in
// these tests decodes them.
const unsigned char background[] = {0xFF, 0xD8, 0xFF, 1, 2};
const unsigned char buttons[] = {'P', 'S', 'E', 'T'};
const unsigned char icon[] = {0xFF, 0xD8, 0xFF, 3};

// Writes one record for each number from 8 to 36 in rising order, each with the kind that
// skin_property_kinds lists for it; 11, 24 and 34 hold empty byte records.
kit::SettingsWriter stored_block() {
  kit::SettingsWriter w;
  // The colours exceed INT32_MAX, so they pass through the signed writer as their 32-bit patterns,
  // and the read gives them back as the unsigned 0x96808080 and 0x8CFFFFFF.
  w.integer(8, 0).integer(9, static_cast<std::int32_t>(0x96808080)).integer(10, static_cast<std::int32_t>(0x8CFFFFFF));
  w.bytes(11, nullptr, 0).bytes(12, background, sizeof background).integer(13, 1);
  w.bytes(14, buttons, sizeof buttons).logical(15, true).logical(16, true).logical(17, true);
  w.logical(18, true).integer(19, 1).logical(20, false).integer(21, 0).logical(22, false);
  w.integer(23, 255).bytes(24, nullptr, 0).integer(25, 0).logical(26, true).integer(27, 255);
  w.integer(28, -1).integer(29, -1).integer(30, -1).integer(31, -1);
  w.bytes(32, icon, sizeof icon).text(33, stored_title).bytes(34, nullptr, 0);
  w.logical(35, false).integer(36, 0);
  return w;
}

// The kinds table is indexed by number minus 8, so its 29 entries cover numbers 8 to 36, and 37 is
// the first number past the type's own, which the malformed-block test refuses.
TEST(SkinSettings, TheTypeHas37PropertyNumbersOfTheStatedKinds) {
  using K = runtime::ValueKind;
  const auto& kinds = kit::skin_property_kinds();
  ASSERT_EQ(kinds.size(), 29u);
  EXPECT_EQ(8 + static_cast<int>(kinds.size()), 37);
  struct Case {
    int number;
    K kind;
  } cases[] = {{8, K::integer},  {9, K::integer},  {11, K::bytes},   {12, K::bytes},
               {14, K::bytes},   {15, K::logical}, {18, K::logical}, {24, K::bytes},
               {25, K::integer}, {28, K::integer}, {32, K::bytes},   {33, K::text},
               {34, K::bytes},   {35, K::logical}, {36, K::integer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(kinds[static_cast<std::size_t>(c.number - 8)], c.kind);
  }
}

TEST(SkinSettings, ReadsEveryStoredSetting) {
  kit::SettingsWriter w = stored_block();
  auto s = kit::read_skin_settings(w.block().data(), w.block().size());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->outer_line_colour, 0x96808080u);
  EXPECT_EQ(s->inner_line_colour, 0x8CFFFFFFu);
  EXPECT_EQ(s->background_picture, std::vector<unsigned char>(background, background + sizeof background));
  EXPECT_EQ(s->background_fit, 1);
  EXPECT_EQ(s->caption_button_pictures, std::vector<unsigned char>(buttons, buttons + sizeof buttons));
  EXPECT_EQ(s->caption_icon, std::vector<unsigned char>(icon, icon + sizeof icon));
  EXPECT_EQ(s->title, stored_title);
  // Five ASCII bytes plus fourteen high bytes make 19, so the title comes back as raw bytes with
  // no conversion.
  EXPECT_EQ(s->title.size(), 19u);
  EXPECT_TRUE(s->resizable);
  EXPECT_EQ(s->drag_mode, 1);
  EXPECT_EQ(s->min_track_width, -1);
  EXPECT_EQ(s->max_track_height, -1);
}

TEST(SkinSettings, ABlockThatEndsEarlyLeavesTheRestAtTheDefaults) {
  const std::vector<unsigned char> whole = stored_block().block();
  // Where the record of number 13 (background fit) begins: the block is cut
  // there and a few bytes into that record.
  std::size_t fit_record = 0;
  // Each record is read here as its number byte, one more byte, a four-byte little-endian length
  // at offsets 2 to 5, then that many bytes, so the next record starts 6 + length further on.
  for (std::size_t at = 0; at < whole.size();) {
    if (whole[at] == 13) {
      fit_record = at;
      break;
    }
    at += 6 + (whole[at + 2] | whole[at + 3] << 8 | whole[at + 4] << 16 | whole[at + 5] << 24);
  }
  // Number 8 is written first, so a found 13 is never at offset 0, and 0 means it was not found.
  ASSERT_GT(fit_record, 0u);
  // A cut of 0 falls on the record boundary, 1 and 5 inside the six-byte head, and 6 and 9 beyond
  // it; each must still be read, not refused.
  for (std::size_t extra : {0, 1, 5, 6, 9}) {
    SCOPED_TRACE(extra);
    auto s = kit::read_skin_settings(whole.data(), fit_record + extra);
    ASSERT_TRUE(s);
    // Before the cut: stored values.
    EXPECT_EQ(s->background_picture.size(), sizeof background);
    // From the cut on: the kit's defaults.
    EXPECT_EQ(s->background_fit, 0);
    EXPECT_TRUE(s->caption_button_pictures.empty());
    EXPECT_TRUE(s->caption_icon.empty());
    EXPECT_EQ(s->title, kit::default_skin_title);
    // These defaults equal the stored values, so they hold whether or not the cut kept them.
    EXPECT_TRUE(s->caption_buttons_shown);
    EXPECT_TRUE(s->resizable);
    EXPECT_EQ(s->min_track_height, -1);
  }
  // An empty block: every setting at its default.
  auto none = kit::read_skin_settings(nullptr, 0);
  // A null pointer with size 0 is read as an empty block and accepted.
  ASSERT_TRUE(none);
  EXPECT_EQ(none->outer_line_colour, 0x96808080u);
  EXPECT_EQ(none->window_alpha, 255);
  EXPECT_EQ(none->title, "SkinKit\xB4\xB0\xBF\xDA");
}

TEST(SkinSettings, PropertyReadsGiveTheSameDefaultsAsTheSkinUses) {
  const std::vector<unsigned char> whole = stored_block().block();
  // Cut after the caption button pictures (number 14): the rest are defaults.
  for (std::size_t cut : {std::size_t{0}, whole.size() / 2}) {
    SCOPED_TRACE(cut);
    // keeps_defaults accepts a block that ends early, as read_skin_settings does, so both routes
    // start from the same cut.
    auto block = kit::SettingsBlock::read(whole.data(), cut, kit::skin_property_kinds(), kit::ShortEnd::keeps_defaults);
    ASSERT_TRUE(block);
    // SettingValues answers each number from the block when it is stored and from
    // skin_setting_defaults otherwise; this must agree with the fields read_skin_settings fills.
    kit::SettingValues values(kit::skin_property_kinds(), kit::skin_setting_defaults(), *block);
    auto skin = kit::read_skin_settings(whole.data(), cut);
    ASSERT_TRUE(skin);
    // Indexed by number minus 8. The zeros sit at the byte and text numbers (11, 12, 14, 24, 32,
    // 33, 34), which the loop skips, and the logical fields enter as 0 or 1.
    const std::int32_t integers[] = {
        skin->frame_style, static_cast<std::int32_t>(skin->outer_line_colour),
        static_cast<std::int32_t>(skin->inner_line_colour), 0, 0, skin->background_fit, 0,
        skin->icon_shown, skin->title_shown, skin->caption_buttons_shown, skin->resizable, skin->drag_mode,
        skin->controls_in_caption, skin->maximise_mode, skin->layered, skin->window_alpha, 0,
        static_cast<std::int32_t>(skin->caption_colour), skin->window_shown, skin->content_alpha,
        skin->min_track_width, skin->min_track_height, skin->max_track_width, skin->max_track_height, 0, 0, 0,
        skin->window_disabled, skin->button_fade};
    for (std::int32_t number = 8; number < 37; ++number) {
      SCOPED_TRACE(number);
      runtime::ValueKind kind = kit::skin_property_kinds()[static_cast<std::size_t>(number - 8)];
      if (kind == runtime::ValueKind::integer || kind == runtime::ValueKind::logical) {
        EXPECT_EQ(values.integer(number), integers[number - 8]);
      }
    }
    // The title is the one text setting, so it is compared on its own through its number constant.
    EXPECT_EQ(values.text(kit::skin_title), skin->title);
  }
}

TEST(SkinSettings, OtherwiseMalformedBlocksAreRefused) {
  struct Case {
    const char* what;
    kit::SettingsWriter block;
  } cases[] = {
      {"number past the type's own", kit::SettingsWriter().integer(37, 0)},
      {"a common number", kit::SettingsWriter().integer(7, 0)},
      {"a number twice", kit::SettingsWriter().integer(19, 1).integer(19, 2)},
      {"a flag of two bytes", kit::SettingsWriter().bytes(18, "\x01\x00", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unlike a block that merely ends early, each of these makes the whole read fail rather than
    // fall back to defaults.
    EXPECT_FALSE(kit::read_skin_settings(c.block.block().data(), c.block.block().size()));
  }
}

}  // namespace
