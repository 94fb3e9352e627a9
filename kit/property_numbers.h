#pragma once
// The own property numbers of the kit's controls, in the order of their
// stored settings (number 8 is a type's first setting).

#include <cstdint>

namespace kit {

enum LabelProperty : std::int32_t {
  label_text = 8,
  label_alignment = 9,
  label_word_wrap = 10,
  label_mouse_pass_through = 11,
  label_font = 12,          // a standard font's number; 0 = not set (font 1)
  label_text_colour = 13,   // Windows colour 0x00BBGGRR
  label_background = 14,    // ARGB
  label_visible = 15,
  label_opacity = 16,
  label_link_mode = 17,
  label_link_hover_colour = 18,
  label_link_pressed_colour = 19,
  label_pointers = 20,
  label_disabled = 21,
  label_property_end = 22,
};

enum EditboxProperty : std::int32_t {
  editbox_content = 8,
  editbox_multi_line = 9,
  editbox_auto_wrap = 10,
  editbox_alignment = 11,
  editbox_scroll_bars = 12,
  editbox_input_filter = 13,
  editbox_password_character = 14,
  editbox_skin = 15,
  editbox_left_margin = 16,
  editbox_right_margin = 17,
  editbox_maximum_length = 18,
  editbox_font = 19,
  editbox_text_colour = 20,
  editbox_visible = 21,
  editbox_opacity = 22,
  editbox_caret_colour = 23,      // ARGB
  editbox_selection_colour = 24,  // ARGB
  editbox_pointers = 25,
  editbox_disabled = 26,
  editbox_state_fade = 27,
  editbox_property_end = 28,
};

enum ButtonProperty : std::int32_t {
  button_caption = 8,
  button_skin = 9,
  button_font = 10,
  button_text_colour = 11,
  button_visible = 12,
  button_opacity = 13,
  button_pointers = 14,
  button_disabled = 15,
  button_state_fade = 16,
  button_property_end = 17,
};

// Events of a button; every one but `clicked` carries two integers.
enum ButtonEvent : std::int32_t {
  button_event_clicked = 0,
  button_event_mouse_move = 1,
  button_event_mouse_enter = 2,
  button_event_mouse_leave = 3,
  button_event_left_down = 4,
  button_event_left_up = 5,
  button_event_left_double = 6,
  button_event_right_down = 7,
  button_event_right_up = 8,
  button_event_right_double = 9,
  button_event_wheel = 10,
  button_event_character = 11,
  button_event_key = 12,
  button_event_focus = 13,
};

// The edit box's event after every change the person makes to its text.
constexpr std::int32_t editbox_event_changed = 0;

}  // namespace kit
