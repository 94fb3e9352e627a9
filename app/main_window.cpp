// The main window as stored: the window, its six units in stored order (the
// run time builds them from the last to the first), each unit's settings in
// the kit's storage form, and the one binding.

#include "app/main_window.h"

#include "app/pictures/pictures.h"
#include "kit/caption_buttons.h"
#include "kit/picture_set.h"
#include "kit/property_numbers.h"
#include "kit/settings_block.h"
#include "kit/skin_settings.h"
#include "resolver/on_resolve_clicked.h"

namespace {

using kit::SettingsWriter;

// Index of on_resolve_clicked in program_handlers.
constexpr std::int32_t resolve_clicked_handler = 0;

bool call_on_resolve_clicked(const std::int32_t*, std::int32_t, std::int32_t*) {
  on_resolve_clicked();
  return false;  // gives no result
}

// A label's settings: its text, centred, wrapping, in standard font 1 (not
// set), black on a transparent background.
std::vector<unsigned char> label_settings(const char* text) {
  return SettingsWriter()
      .text(kit::label_text, text)
      .integer(kit::label_alignment, 4)
      .logical(kit::label_word_wrap, true)
      .logical(kit::label_mouse_pass_through, false)
      .integer(kit::label_font, 0)
      .integer(kit::label_text_colour, 0)
      .integer(kit::label_background, 0x00000000)
      .logical(kit::label_visible, true)
      .integer(kit::label_opacity, 255)
      .logical(kit::label_link_mode, false)
      .integer(kit::label_link_hover_colour, 0x00FF0000)
      .integer(kit::label_link_pressed_colour, 0x000000FF)
      .logical(kit::label_disabled, false)
      .block();
}

// Both edit boxes: empty, multi-line with automatic wrap, nothing forbidden,
// no length limit, standard font 3, black text, an opaque black caret and a
// blue selection at alpha 60.
std::vector<unsigned char> editbox_settings() {
  return SettingsWriter()
      .text(kit::editbox_content, "")
      .logical(kit::editbox_multi_line, true)
      .logical(kit::editbox_auto_wrap, true)
      .integer(kit::editbox_alignment, 0)
      .integer(kit::editbox_scroll_bars, 0)
      .integer(kit::editbox_input_filter, 0)
      .text(kit::editbox_password_character, "*")
      .integer(kit::editbox_left_margin, 0)
      .integer(kit::editbox_right_margin, 0)
      .integer(kit::editbox_maximum_length, 0)
      .integer(kit::editbox_font, 3)
      .integer(kit::editbox_text_colour, 0)
      .logical(kit::editbox_visible, true)
      .integer(kit::editbox_opacity, 255)
      .integer(kit::editbox_caret_colour, static_cast<std::int32_t>(0xFF000000u))
      .integer(kit::editbox_selection_colour, 0x3C0088FF)
      .logical(kit::editbox_disabled, false)
      .integer(kit::editbox_state_fade, 0)
      .block();
}

// The button "解析" on the kit's built-in skin, standard font 1, black.
std::vector<unsigned char> button_settings() {
  return SettingsWriter()
      .text(kit::button_caption, "\xBD\xE2\xCE\xF6")
      .integer(kit::button_font, 0)
      .integer(kit::button_text_colour, 0)
      .logical(kit::button_visible, true)
      .integer(kit::button_opacity, 255)
      .logical(kit::button_disabled, false)
      .integer(kit::button_state_fade, 0)
      .block();
}

std::vector<unsigned char> bytes_of(const pictures::EmbeddedFile& file) {
  return {file.data, file.data + file.size};
}

// The caption buttons' pictures: three picture sets, minimise, maximise/restore
// and close, each with its normal, hover and pressed pictures (the maximise
// set also the three of restore) and its button's code.
std::vector<unsigned char> caption_button_sets() {
  using namespace pictures;
  return kit::write_picture_sets({
      {kit::caption_button_set_kind,
       kit::minimise_set_name,
       {bytes_of(minimise_normal), bytes_of(minimise_hover), bytes_of(minimise_pressed)},
       kit::caption_button_minimise},
      {kit::caption_button_set_kind,
       kit::maximise_set_name,
       {bytes_of(maximise_normal), bytes_of(maximise_hover), bytes_of(maximise_pressed),
        bytes_of(restore_normal), bytes_of(restore_hover), bytes_of(restore_pressed)},
       kit::caption_button_maximise},
      {kit::caption_button_set_kind,
       kit::close_set_name,
       {bytes_of(close_normal), bytes_of(close_hover), bytes_of(close_pressed)},
       kit::caption_button_close},
  });
}

// The frame skin's 29 settings: the kit's defaults but for the title, the
// background photograph and its fitting (stretched over the window less a
// 1-pixel margin).
std::vector<unsigned char> frame_skin_settings() {
  const std::vector<unsigned char> buttons = caption_button_sets();
  return SettingsWriter()
      .integer(kit::skin_frame_style, 0)
      .integer(kit::skin_outer_line_colour, static_cast<std::int32_t>(0x96808080u))
      .integer(kit::skin_inner_line_colour, static_cast<std::int32_t>(0x8CFFFFFFu))
      .bytes(kit::skin_frame_skin, nullptr, 0)
      .bytes(kit::skin_background_picture, pictures::background.data, pictures::background.size)
      .integer(kit::skin_background_fit, 1)
      .bytes(kit::skin_caption_button_pictures, buttons.data(), buttons.size())
      .logical(kit::skin_icon_shown, true)
      .logical(kit::skin_title_shown, true)
      .logical(kit::skin_caption_buttons_shown, true)
      .logical(kit::skin_resizable, true)
      .integer(kit::skin_drag_mode, 1)
      .logical(kit::skin_controls_in_caption, false)
      .integer(kit::skin_maximise_mode, 0)
      .logical(kit::skin_layered, false)
      .integer(kit::skin_window_alpha, 255)
      .bytes(kit::skin_caption_font, nullptr, 0)
      .integer(kit::skin_caption_colour, 0)
      .logical(kit::skin_window_shown, true)
      .integer(kit::skin_content_alpha, 255)
      .integer(kit::skin_min_track_width, -1)
      .integer(kit::skin_min_track_height, -1)
      .integer(kit::skin_max_track_width, -1)
      .integer(kit::skin_max_track_height, -1)
      .bytes(kit::skin_caption_icon, pictures::icon.data, pictures::icon.size)
      .text(kit::skin_title, "sovra\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7\xBD\xE2\xCE\xF6\xC6\xF7")  // sovra下载地址解析器
      .bytes(kit::skin_cursor_table, nullptr, 0)
      .logical(kit::skin_window_disabled, false)
      .integer(kit::skin_button_fade, 0)
      .block();
}

const std::vector<unsigned char> frame_skin = frame_skin_settings();
const std::vector<unsigned char> song_link_label = label_settings("\xB8\xE8\xC7\xFA\xC1\xB4\xBD\xD3\xA3\xBA");  // 歌曲链接：
const std::vector<unsigned char> download_label = label_settings("\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7\xA3\xBA");  // 下载地址：
const std::vector<unsigned char> editbox = editbox_settings();
const std::vector<unsigned char> resolve_button = button_settings();

runtime::UnitDefinition unit(const char* type_name, const char* name, std::uint32_t id,
                             std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                             const std::vector<unsigned char>& settings,
                             std::vector<runtime::StoredBinding> bindings = {}) {
  return {type_name, name,  id,    left,           top,         width, height,
          false,     false, settings.data(), settings.size(), std::move(bindings)};
}

}  // namespace

const runtime::EventHandler program_handlers[] = {call_on_resolve_clicked};
const std::size_t program_handler_count = sizeof program_handlers / sizeof program_handlers[0];

const runtime::WindowTemplateData window_template_data = {{
    {
        main_window_id,
        0x06010000,         // the window's own entry
        50, 50, 492, 273,   // stored left and top are not used: the window opens centred
        true,               // shown when loaded
        {},                 // no handler of the window's own events
        {
            // "编辑框EX2"
            unit("EditboxEx", "\xB1\xE0\xBC\xAD\xBF\xF2" "EX2", result_box_id, 88, 98, 304, 94, editbox),
            // "标签EX2"
            unit("LabelEx", "\xB1\xEA\xC7\xA9" "EX2", 0x16010007, 8, 128, 72, 24, download_label),
            // "按钮EX1": its click runs on_resolve_clicked
            unit("ButtonEx", "\xB0\xB4\xC5\xA5" "EX1", 0x16010006, 402, 37, 72, 32, resolve_button,
                 {{kit::button_event_clicked, resolve_clicked_handler}}),
            // "编辑框EX1"
            unit("EditboxEx", "\xB1\xE0\xBC\xAD\xBF\xF2" "EX1", address_box_id, 88, 37, 304, 32, editbox),
            // "标签EX1"
            unit("LabelEx", "\xB1\xEA\xC7\xA9" "EX1", 0x16010004, 8, 40, 72, 24, song_link_label),
            // "窗口EX1": the frame skin, built first
            unit("WindowEx", "\xB4\xB0\xBF\xDA" "EX1", 0x16010003, 0, 0, 60, 60, frame_skin),
        },
    },
}};
