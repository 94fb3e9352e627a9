#pragma once
// Where a window skin's caption puts its parts: the icon, the title image and
// the group of three caption buttons (minimise, maximise/restore, close) in
// the window's top-right corner.

#include "platform/geometry.h"

namespace kit {

constexpr int caption_height = 30;          // the caption band: 0 <= y < 30
constexpr int caption_button_count = 3;
constexpr int caption_button_widths[caption_button_count] = {28, 28, 39};
constexpr int caption_group_width = 95;
constexpr int caption_group_height = 20;
constexpr int caption_icon_size = 16;

// What the caption shows, and the title's measured size in the caption font.
struct CaptionParts {
  bool icon_shown = true;
  bool title_shown = true;
  bool buttons_shown = true;
  int title_width = 0;
  int title_height = 0;
};

struct CaptionLayout {
  platform::Rect icon;     // empty when the icon is not shown
  platform::Rect title;    // the title image; empty when the title is not shown
  platform::Rect group;    // the caption buttons together; empty when not shown
  platform::Rect buttons[caption_button_count];

  // The caption button (0 minimise, 1 maximise/restore, 2 close) at (x, y),
  // or -1 when there is none.
  int button_at(int x, int y) const;
};

CaptionLayout lay_out_caption(int window_width, const CaptionParts& parts);

// The narrowest window that shows the whole caption.
int caption_minimum_width(const CaptionParts& parts);

}  // namespace kit
