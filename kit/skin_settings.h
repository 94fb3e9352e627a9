#pragma once
// The stored settings of a window skin (the kit's WindowEx unit), read from
// the unit's property data. A setting that the data does not hold keeps the
// kit's default, and so do all that follow a record cut short at the end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/setting_values.h"
#include "kit/settings_block.h"
#include "runtime/library.h"

namespace kit {

// The own property numbers of a window skin, in the order of its settings.
enum SkinProperty : std::int32_t {
  skin_frame_style = 8,
  skin_outer_line_colour = 9,   // ARGB
  skin_inner_line_colour = 10,  // ARGB
  skin_frame_skin = 11,
  skin_background_picture = 12,
  skin_background_fit = 13,
  skin_caption_button_pictures = 14,
  skin_icon_shown = 15,
  skin_title_shown = 16,
  skin_caption_buttons_shown = 17,
  skin_resizable = 18,
  skin_drag_mode = 19,
  skin_controls_in_caption = 20,
  skin_maximise_mode = 21,
  skin_layered = 22,
  skin_window_alpha = 23,
  skin_caption_font = 24,
  skin_caption_colour = 25,     // Windows colour 0x00BBGGRR
  skin_window_shown = 26,
  skin_content_alpha = 27,
  skin_min_track_width = 28,
  skin_min_track_height = 29,
  skin_max_track_width = 30,
  skin_max_track_height = 31,
  skin_caption_icon = 32,
  skin_title = 33,
  skin_cursor_table = 34,
  skin_window_disabled = 35,
  skin_button_fade = 36,
  skin_property_end = 37,
};

// The kinds of the own properties 8 to 36.
const std::vector<runtime::ValueKind>& skin_property_kinds();

// The kit's default title, "SkinKit窗口" in GBK.
inline constexpr const char* default_skin_title = "SkinKit\xB4\xB0\xBF\xDA";

// Every setting, with the kit's defaults. The kit has no built-in pictures:
// a picture that the data does not hold is absent.
struct SkinSettings {
  std::int32_t frame_style = 0;
  std::uint32_t outer_line_colour = 0x96808080;
  std::uint32_t inner_line_colour = 0x8CFFFFFF;
  std::vector<unsigned char> frame_skin;
  std::vector<unsigned char> background_picture;
  std::int32_t background_fit = 0;
  std::vector<unsigned char> caption_button_pictures;
  bool icon_shown = true;
  bool title_shown = true;
  bool caption_buttons_shown = true;
  bool resizable = true;
  std::int32_t drag_mode = 1;
  bool controls_in_caption = false;
  std::int32_t maximise_mode = 0;
  bool layered = false;
  std::int32_t window_alpha = 255;
  std::vector<unsigned char> caption_font;
  std::uint32_t caption_colour = 0;
  bool window_shown = true;
  std::int32_t content_alpha = 255;
  std::int32_t min_track_width = -1;
  std::int32_t min_track_height = -1;
  std::int32_t max_track_width = -1;
  std::int32_t max_track_height = -1;
  std::vector<unsigned char> caption_icon;
  std::string title = default_skin_title;
  std::vector<unsigned char> cursor_table;
  bool window_disabled = false;
  std::int32_t button_fade = 0;
};

// The kit's defaults as the property values of a new unit hold them (the
// same values as SkinSettings' own).
std::vector<SettingDefault> skin_setting_defaults();

// The settings in a unit's property data. Empty when the data is malformed
// in any other way than a last record cut short (see settings_block.h).
std::optional<SkinSettings> read_skin_settings(const unsigned char* data, std::size_t size);
// The settings in a block already read with skin_property_kinds().
SkinSettings read_skin_settings(const SettingsBlock& block);

}  // namespace kit
