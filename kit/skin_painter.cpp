#include "kit/skin_painter.h"

#include "platform/colours.h"
#include "kit/picture_set.h"

namespace kit {

namespace {

std::unique_ptr<platform::Picture> decode(const std::vector<unsigned char>& bytes) {
  if (bytes.empty()) return nullptr;
  return platform::Picture::decode(bytes.data(), bytes.size());
}

constexpr int outer_corner_radius = 3;  // the outer line's arcs: 6 x 6 boxes
constexpr int inner_corner_radius = 2;  // the inner line's arcs: 4 x 4 boxes
constexpr int title_inset = 1;          // the text within the title image, room for its halo

}  // namespace

SkinPainter::SkinPainter(const SkinSettings& settings, const platform::Font& caption_font)
    : layered_(settings.layered),
      outer_line_colour_(settings.outer_line_colour),
      inner_line_colour_(settings.inner_line_colour) {
  parts_.icon_shown = settings.icon_shown;
  parts_.title_shown = settings.title_shown;
  parts_.buttons_shown = settings.caption_buttons_shown;

  if (settings.icon_shown) icon_ = decode(settings.caption_icon);
  if (settings.title_shown) {
    platform::Font::Extent extent = caption_font.measure(settings.title);
    parts_.title_width = extent.width;
    parts_.title_height = extent.height;
    // The title is drawn once into its own image, which painting copies.
    title_image_ = std::make_unique<platform::Canvas>(extent.width + 3, extent.height + 3);
    title_image_->clear(0x00000000);
    title_image_->draw_text_line(caption_font, settings.title, title_inset, title_inset,
                                 platform::argb_of_windows_colour(settings.caption_colour, caption_font.glyph_alpha()));
  }

  std::vector<PictureSet> sets =
      read_picture_sets(settings.caption_button_pictures.data(), settings.caption_button_pictures.size());
  for (std::size_t k = 0; k < sets.size() && k < button_pictures_.size(); ++k) {
    codes_[k] = sets[k].code;
    for (const auto& file : sets[k].pictures) button_pictures_[k].push_back(decode(file));
  }

  background_ = decode(settings.background_picture);
}

void SkinPainter::resize(int width, int height) {
  layout_ = lay_out_caption(width, parts_);
  // A new layer: the old picture is painted over entirely, so nothing of it
  // need be kept.
  layer_ = std::make_unique<platform::Canvas>(width, height);
  paint_layer();
}

void SkinPainter::paint_layer() {
  platform::Canvas& c = *layer_;
  const int w = c.width(), h = c.height();
  // The buffer starts transparent white. A window that is not layered shows
  // no alpha, so there that white is white on the screen: its layer starts
  // opaque white, and the frame lines blend with white as they appear.
  const std::uint32_t clear_colour = layered_ ? 0x00FFFFFF : 0xFFFFFFFF;
  // The background, stretched over the window less a 1-pixel margin. An
  // opaque one hides all that the clearing would leave inside the margin:
  // then only the margin is cleared, which saves a pass over a large window.
  const platform::Rect inside{1, 1, w - 2, h - 2};
  if (background_ && background_->opaque()) {
    for (platform::Rect margin : {platform::Rect{0, 0, w, 1}, platform::Rect{0, h - 1, w, 1},
                                  platform::Rect{0, 1, 1, h - 2}, platform::Rect{w - 1, 1, 1, h - 2}}) {
      platform::Canvas::ClipScope clip = c.clip(margin);
      c.clear(clear_colour);
    }
  } else {
    c.clear(clear_colour);
  }
  if (background_) platform::draw_picture(c, *background_, inside);
  // The frame lines: rounded rectangles one pixel wide, on the outermost
  // ring of pixels and on the ring inside it.
  c.stroke_rounded_rect({0, 0, w, h}, outer_corner_radius, outer_line_colour_);
  c.stroke_rounded_rect({1, 1, w - 2, h - 2}, inner_corner_radius, inner_line_colour_);
  if (icon_ && !layout_.icon.empty()) platform::draw_picture(c, *icon_, layout_.icon);
  if (title_image_ && !layout_.title.empty()) platform::draw_canvas(c, *title_image_, layout_.title.x, layout_.title.y);
}

void SkinPainter::paint(platform::Canvas& canvas, const CaptionButtons& buttons) {
  platform::draw_canvas(canvas, *layer_, 0, 0, platform::Blend::replace);
  if (!parts_.buttons_shown) return;
  for (int k = 0; k < caption_button_count; ++k) {
    const auto& pictures = button_pictures_[static_cast<std::size_t>(k)];
    auto slot = static_cast<std::size_t>(buttons.picture_slot(k));
    if (slot >= pictures.size() || !pictures[slot]) continue;
    const platform::Picture& picture = *pictures[slot];
    // Drawn unchanged, at the button's place.
    platform::draw_picture(canvas, picture,
                           {layout_.buttons[k].x, layout_.buttons[k].y, picture.width(), picture.height()});
  }
}

}  // namespace kit
