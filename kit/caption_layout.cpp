#include "kit/caption_layout.h"

namespace kit {

namespace {

constexpr int icon_left = 5;
constexpr int caption_top = 5;
constexpr int title_gap_after_icon = 5;   // between the icon and the title
constexpr int title_image_margin = 3;     // the title image is 3 pixels larger: room for the halo

}  // namespace

int CaptionLayout::button_at(int x, int y) const {
  for (int k = 0; k < caption_button_count; ++k)
    if (buttons[k].contains(x, y)) return k;
  return -1;
}

CaptionLayout lay_out_caption(int window_width, const CaptionParts& parts) {
  CaptionLayout layout;
  // The icon and the title share a line: the shorter one is centred on the
  // taller one.
  int icon_top = caption_top, title_top = caption_top;
  if (parts.title_height > caption_icon_size)
    icon_top += (parts.title_height - caption_icon_size) / 2;
  else
    title_top += (caption_icon_size - parts.title_height) / 2;
  if (parts.icon_shown) layout.icon = {icon_left, icon_top, caption_icon_size, caption_icon_size};
  if (parts.title_shown) {
    int left = parts.icon_shown ? icon_left + caption_icon_size + title_gap_after_icon : icon_left + 5;
    layout.title = {left, title_top, parts.title_width + title_image_margin,
                    parts.title_height + title_image_margin};
  }
  if (parts.buttons_shown) {
    int left = window_width - caption_group_width;
    layout.group = {left, 0, caption_group_width, caption_group_height};
    for (int k = 0; k < caption_button_count; ++k) {
      layout.buttons[k] = {left, 0, caption_button_widths[k], caption_group_height};
      left += caption_button_widths[k];
    }
  }
  return layout;
}

int caption_minimum_width(const CaptionParts& parts) {
  int width = 0;
  if (parts.title_shown)
    width = icon_left + parts.title_width + (parts.icon_shown ? caption_icon_size + title_gap_after_icon : 5);
  else if (parts.icon_shown)
    width = icon_left + caption_icon_size;
  if (parts.buttons_shown) width += caption_group_width;
  return width;
}

}  // namespace kit
