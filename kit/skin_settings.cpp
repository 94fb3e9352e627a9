/*
 * Ties a window skin's property data to SkinSettings. skin_property_kinds gives read the kinds of
 * numbers 8 to 36, and skin_setting_defaults gives the values of a new unit. read_skin_settings
 * parses the data leniently, so a cut-short last record keeps the defaults of what follows. It
 * then copies each stored value over the matching SkinSettings default.
 */
#include "kit/skin_settings.h"

#include "kit/settings_block.h"

namespace kit {

// Entry k describes property number 8 + k, so the order must follow SkinProperty exactly:
// inserting an entry shifts every later number and breaks existing blocks. The 29 entries cover 8
// to 36. Colours are stored with the integer kind, so read demands 4 bytes for them.
const std::vector<runtime::ValueKind>& skin_property_kinds() {
  using K = runtime::ValueKind;
  static const std::vector<K> kinds = {
      K::integer,  // 8 frame style
      K::integer,  // 9 outer line colour
      K::integer,  // 10 inner line colour
      K::bytes,    // 11 frame skin
      K::bytes,    // 12 background picture
      K::integer,  // 13 background fit
      K::bytes,    // 14 caption button pictures
      K::logical,  // 15 icon shown
      K::logical,  // 16 title shown
      K::logical,  // 17 caption buttons shown
      K::logical,  // 18 resizable
      K::integer,  // 19 drag mode
      K::logical,  // 20 controls in caption
      K::integer,  // 21 maximise mode
      K::logical,  // 22 layered
      K::integer,  // 23 window alpha
      K::bytes,    // 24 caption font
      K::integer,  // 25 caption colour
      K::logical,  // 26 window shown
      K::integer,  // 27 content alpha
      K::integer,  // 28 min track width
      K::integer,  // 29 min track height
      K::integer,  // 30 max track width
      K::integer,  // 31 max track height
      K::bytes,    // 32 caption icon
      K::text,     // 33 title
      K::bytes,    // 34 cursor table
      K::logical,  // 35 window disabled
      K::integer,  // 36 button fade
  };
  return kinds;
}

// Built from a default SkinSettings, so these values cannot drift from the struct's own. No
// byte-array property has an entry. The title's entry carries default_skin_title beside an integer
// 0.
std::vector<SettingDefault> skin_setting_defaults() {
  const SkinSettings d;
  // Keeps the bit pattern: 0x96808080 goes in as a negative int32 and comes back unchanged through
  // the colour reader below.
  auto colour = [](std::uint32_t argb) { return static_cast<std::int32_t>(argb); };
  return {
      {skin_frame_style, d.frame_style},
      {skin_outer_line_colour, colour(d.outer_line_colour)},
      {skin_inner_line_colour, colour(d.inner_line_colour)},
      {skin_background_fit, d.background_fit},
      {skin_icon_shown, d.icon_shown},
      {skin_title_shown, d.title_shown},
      {skin_caption_buttons_shown, d.caption_buttons_shown},
      {skin_resizable, d.resizable},
      {skin_drag_mode, d.drag_mode},
      {skin_controls_in_caption, d.controls_in_caption},
      {skin_maximise_mode, d.maximise_mode},
      {skin_layered, d.layered},
      {skin_window_alpha, d.window_alpha},
      {skin_caption_colour, colour(d.caption_colour)},
      {skin_window_shown, d.window_shown},
      {skin_content_alpha, d.content_alpha},
      {skin_min_track_width, d.min_track_width},
      {skin_min_track_height, d.min_track_height},
      {skin_max_track_width, d.max_track_width},
      {skin_max_track_height, d.max_track_height},
      {skin_title, 0, default_skin_title},
      {skin_window_disabled, d.window_disabled},
      {skin_button_fade, d.button_fade},
  };
}

std::optional<SkinSettings> read_skin_settings(const unsigned char* data, std::size_t size) {
  std::optional<SettingsBlock> block =
      SettingsBlock::read(data, size, skin_property_kinds(), ShortEnd::keeps_defaults);
  if (!block) return std::nullopt;
  return read_skin_settings(*block);
}

// Each helper passes the field's current default as the fallback, so a number the block lacks
// leaves the field untouched; the calls are independent and their order does not matter.
SkinSettings read_skin_settings(const SettingsBlock& stored) {
  SkinSettings s;
  // A stored record that is not 4 bytes also leaves the default.
  auto integer = [&](std::int32_t number, std::int32_t& value) { value = stored.integer(number, value); };
  auto colour = [&](std::int32_t number, std::uint32_t& value) {
    // Round-trips through int32, keeping all 32 bits, alpha included.
    value = static_cast<std::uint32_t>(stored.integer(number, static_cast<std::int32_t>(value)));
  };
  auto logical = [&](std::int32_t number, bool& value) { value = stored.logical(number, value); };
  auto bytes = [&](std::int32_t number, std::vector<unsigned char>& value) {
    // A present record replaces the field even when it is empty.
    if (stored.has(number)) value = stored.bytes(number);
  };
  integer(skin_frame_style, s.frame_style);
  colour(skin_outer_line_colour, s.outer_line_colour);
  colour(skin_inner_line_colour, s.inner_line_colour);
  bytes(skin_frame_skin, s.frame_skin);
  bytes(skin_background_picture, s.background_picture);
  integer(skin_background_fit, s.background_fit);
  bytes(skin_caption_button_pictures, s.caption_button_pictures);
  logical(skin_icon_shown, s.icon_shown);
  logical(skin_title_shown, s.title_shown);
  logical(skin_caption_buttons_shown, s.caption_buttons_shown);
  logical(skin_resizable, s.resizable);
  integer(skin_drag_mode, s.drag_mode);
  logical(skin_controls_in_caption, s.controls_in_caption);
  integer(skin_maximise_mode, s.maximise_mode);
  logical(skin_layered, s.layered);
  integer(skin_window_alpha, s.window_alpha);
  bytes(skin_caption_font, s.caption_font);
  colour(skin_caption_colour, s.caption_colour);
  logical(skin_window_shown, s.window_shown);
  integer(skin_content_alpha, s.content_alpha);
  integer(skin_min_track_width, s.min_track_width);
  integer(skin_min_track_height, s.min_track_height);
  integer(skin_max_track_width, s.max_track_width);
  integer(skin_max_track_height, s.max_track_height);
  bytes(skin_caption_icon, s.caption_icon);
  // Cut at its first zero byte; an absent title keeps the default title.
  s.title = stored.text(skin_title, s.title);
  bytes(skin_cursor_table, s.cursor_table);
  logical(skin_window_disabled, s.window_disabled);
  integer(skin_button_fade, s.button_fade);
  return s;
}

}  // namespace kit
