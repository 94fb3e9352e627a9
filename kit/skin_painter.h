#pragma once
// What a window skin shows: its pictures, decoded once, and the skin painted
// for the window's size (background, frame lines, icon and title) into a
// layer of its own, which every composition of the window copies before the
// caption buttons and the controls are drawn over it.

#include <array>
#include <memory>
#include <vector>

#include "kit/caption_buttons.h"
#include "kit/caption_layout.h"
#include "kit/skin_settings.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/picture.h"

namespace kit {

class SkinPainter {
 public:
  // Decodes the skin's pictures and draws its title image. Pictures that
  // cannot be decoded are left out; nothing is reported.
  SkinPainter(const SkinSettings& settings, const platform::Font& caption_font);

  const CaptionParts& caption_parts() const { return parts_; }
  const CaptionLayout& layout() const { return layout_; }
  int width() const { return layer_->width(); }
  int height() const { return layer_->height(); }
  // The code of caption button k (0 to 2): its set's code, or the code of
  // its place when the sets are missing.
  std::int32_t button_code(int button) const { return codes_[button]; }

  // Lays the caption out for a window of `width` x `height` and paints the
  // skin into the layer again.
  void resize(int width, int height);
  // Copies the layer into `canvas` and draws the caption buttons over it in
  // their looks.
  void paint(platform::Canvas& canvas, const CaptionButtons& buttons);

 private:
  void paint_layer();

  bool layered_;
  std::uint32_t outer_line_colour_;
  std::uint32_t inner_line_colour_;
  CaptionParts parts_;
  CaptionLayout layout_;
  std::unique_ptr<platform::Picture> background_;
  std::unique_ptr<platform::Picture> icon_;
  std::unique_ptr<platform::Canvas> title_image_;  // null without a title
  // Each button's pictures by slot; a slot that is missing or undecodable
  // is null and shows nothing.
  std::array<std::vector<std::unique_ptr<platform::Picture>>, caption_button_count> button_pictures_;
  std::array<std::int32_t, caption_button_count> codes_ = {caption_button_minimise, caption_button_maximise,
                                                           caption_button_close};
  std::unique_ptr<platform::Canvas> layer_ = std::make_unique<platform::Canvas>(1, 1);
};

}  // namespace kit
