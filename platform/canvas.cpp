/*
 * Backs the Canvas with a cairo ARGB image kept in CanvasSurface next to a stack of clip
 * rectangles. Every drawing call builds a fresh cairo context through make_context, which applies
 * only the innermost clip, so no cairo state carries from one call to the next. clip() pushes onto
 * the stack and the returned ClipScope pops it, which is why scopes must end in reverse order. GBK
 * text becomes a pango layout, is placed by the alignment helpers and, for halo fonts, is drawn
 * over a blurred white copy of itself.
 */
#include "platform/canvas.h"

#include <string>

#include "platform/cairo_handles.h"
#include "platform/font.h"
#include "platform/font_handles.h"
#include "platform/gbk.h"

namespace platform {

namespace {

// Negative sizes are raised to one pixel too, so width() and height() never report less than 1.
CairoSurfacePtr make_image(int width, int height) {
  // A zero-sized window still gets a buffer so drawing code needs no checks.
  return CairoSurfacePtr(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width > 0 ? width : 1, height > 0 ? height : 1));
}

// Traces the corners as quarter arcs, top-right first and going clockwise on screen; each
// cairo_arc is joined to the end of the previous one by a straight edge. A radius of zero or less
// gives a plain rectangle.
void rounded_rect_path(cairo_t* cr, double x, double y, double width, double height, double radius) {
  if (radius <= 0) {
    cairo_rectangle(cr, x, y, width, height);
    return;
  }
  constexpr double quarter = 1.5707963267948966;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -quarter, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, quarter);
  cairo_arc(cr, x + radius, y + height - radius, radius, quarter, 2 * quarter);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

// Left of a line of `width` pixels in `box` by the horizontal alignment, and
// top of a block of `height` pixels by the vertical one.
int aligned_left(const Rect& box, int width, int horizontal) {
  // Any value other than 1 or 2 aligns to the left edge. Centring with box x 10, width 100 and
  // text 40 gives 10 + 30 = 40; text wider than the box starts left of it by half the excess.
  if (horizontal == 1) return box.x + (box.width - width) / 2;
  if (horizontal == 2) return box.right() - width;
  return box.x;
}
int aligned_top(const Rect& box, int height, int vertical) {
  if (vertical == 1) return box.y + (box.height - height) / 2;
  if (vertical == 2) return box.bottom() - height;
  return box.y;
}

// The soft white halo behind text: the glyphs filled in white into an image,
// which is shrunk to a sixth of its size and stretched back, so blurring it.
void draw_halo(cairo_t* cr, PangoLayout* layout, int left, int top, int width, int height,
               std::uint8_t alpha) {
  constexpr int factor = 6;
  constexpr int pad = factor;  // room for the blur around the glyphs
  // A 40 x 20 text block gives a 52 x 32 image.
  int image_width = width + 2 * pad, image_height = height + 2 * pad;
  CairoSurfacePtr glyphs(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image_width, image_height));
  {
    CairoPtr g(cairo_create(glyphs.get()));
    cairo_set_source_rgba(g.get(), 1, 1, 1, alpha / 255.0);
    cairo_move_to(g.get(), pad, pad);
    pango_cairo_show_layout(g.get(), layout);
  }
  // Rounded up, so 52 x 32 shrinks to 9 x 6, and stretched back by 6 it covers 54 x 36, never less
  // than the image.
  int small_width = (image_width + factor - 1) / factor, small_height = (image_height + factor - 1) / factor;
  CairoSurfacePtr small(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, small_width, small_height));
  {
    CairoPtr s(cairo_create(small.get()));
    cairo_scale(s.get(), 1.0 / factor, 1.0 / factor);
    cairo_set_source_surface(s.get(), glyphs.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(s.get()), CAIRO_FILTER_GOOD);
    cairo_paint(s.get());
  }
  cairo_save(cr);
  // Shifting back by the pad makes the halo's glyphs land where show_layout then draws the text at
  // (left, top).
  cairo_translate(cr, left - pad, top - pad);
  cairo_scale(cr, factor, factor);
  cairo_set_source_surface(cr, small.get(), 0, 0);
  // Bilinear smoothing while enlarging spreads each shrunken pixel over six, which gives the soft
  // edge instead of blocks.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  // Restoring drops the translation and scale, so the text drawn next on the same context is not
  // scaled.
  cairo_restore(cr);
}

void show_layout(cairo_t* cr, const Font& font, PangoLayout* layout, int left, int top, int width,
                 int height, std::uint32_t argb) {
  // The halo is painted first so that the coloured glyphs land on top of it.
  if (font.look() == FontLook::halo) draw_halo(cr, layout, left, top, width, height, font.glyph_alpha());
  set_source_argb(cr, argb);
  cairo_move_to(cr, left, top);
  pango_cairo_show_layout(cr, layout);
}

}  // namespace

// Applying only the last clip is enough because clip() stores each one already intersected with
// the clip before it.
CairoPtr make_context(CanvasSurface& surface) {
  CairoPtr cr(cairo_create(surface.image.get()));
  if (!surface.clips.empty()) {
    const Rect& area = surface.clips.back();
    cairo_rectangle(cr.get(), area.x, area.y, area.width, area.height);
    cairo_clip(cr.get());
  }
  return cr;
}

PangoLayoutPtr make_text_layout(cairo_t* cr, const std::string& utf8, double pixel_size) {
  PangoLayoutPtr layout(pango_cairo_create_layout(cr));
  FontDescriptionPtr font(pango_font_description_from_string("WenQuanYi Zen Hei, sans"));
  // The absolute size is in pango units, pixels times PANGO_SCALE, so an em of 12 pixels asks for
  // 12 * 1024.
  pango_font_description_set_absolute_size(font.get(), pixel_size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
  return layout;
}

Canvas::Canvas(int width, int height) : surface_(std::make_unique<CanvasSurface>()) {
  surface_->image = make_image(width, height);
}

Canvas::~Canvas() = default;

int Canvas::width() const { return cairo_image_surface_get_width(surface_->image.get()); }
int Canvas::height() const { return cairo_image_surface_get_height(surface_->image.get()); }

// Returns early when the size is unchanged, so no copy is made. Otherwise the old picture is
// painted at the new image's origin: growing leaves the added area as the new image's transparent
// pixels, and shrinking cuts off the right and bottom.
void Canvas::resize(int width, int height) {
  if (width == this->width() && height == this->height()) return;
  CairoSurfacePtr image = make_image(width, height);
  CairoPtr cr(cairo_create(image.get()));
  cairo_set_source_surface(cr.get(), surface_->image.get(), 0, 0);
  cairo_paint(cr.get());
  surface_->image = std::move(image);
}

// A moved-from scope holds null, so each clip is popped exactly once.
Canvas::ClipScope::~ClipScope() {
  if (canvas_) canvas_->surface_->clips.pop_back();
}

// Storing the intersection keeps every entry inside the ones below it, which make_context and
// clip_area rely on.
Canvas::ClipScope Canvas::clip(const Rect& area) {
  surface_->clips.push_back(intersection(clip_area(), area));
  return ClipScope(this);
}

Rect Canvas::clip_area() const {
  if (!surface_->clips.empty()) return surface_->clips.back();
  return {0, 0, width(), height()};
}

void Canvas::clear(std::uint32_t argb) {
  CairoPtr cr = make_context(*surface_);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  set_source_argb(cr.get(), argb);
  cairo_paint(cr.get());
}

void Canvas::fill_rect(int x, int y, int width, int height, std::uint32_t argb) {
  CairoPtr cr = make_context(*surface_);
  set_source_argb(cr.get(), argb);
  cairo_rectangle(cr.get(), x, y, width, height);
  cairo_fill(cr.get());
}

void Canvas::fill_rounded_rect(const Rect& r, double radius, std::uint32_t top_argb,
                               std::uint32_t bottom_argb) {
  CairoPtr cr = make_context(*surface_);
  rounded_rect_path(cr.get(), r.x, r.y, r.width, r.height, radius);
  if (top_argb == bottom_argb) {
    set_source_argb(cr.get(), top_argb);
    cairo_fill(cr.get());
    return;
  }
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, r.y, 0, r.bottom());
  auto stop = [&](double at, std::uint32_t argb) {
    cairo_pattern_add_color_stop_rgba(gradient, at, ((argb >> 16) & 0xFF) / 255.0,
                                      ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                      ((argb >> 24) & 0xFF) / 255.0);
  };
  stop(0, top_argb);
  stop(1, bottom_argb);
  cairo_set_source(cr.get(), gradient);
  // Letting go of our reference here is fine because cairo_set_source holds its own for as long as
  // the context uses the pattern.
  cairo_pattern_destroy(gradient);
  cairo_fill(cr.get());
}

void Canvas::stroke_rounded_rect(const Rect& r, double radius, std::uint32_t argb) {
  CairoPtr cr = make_context(*surface_);
  // A one-pixel line on pixel centres, so that it covers whole pixels.
  rounded_rect_path(cr.get(), r.x + 0.5, r.y + 0.5, r.width - 1, r.height - 1, radius);
  set_source_argb(cr.get(), argb);
  cairo_set_line_width(cr.get(), 1);
  cairo_stroke(cr.get());
}

void Canvas::draw_text(const char* gbk, int x, int y, int width, int height, std::uint32_t argb,
                       double pixel_size) {
  if (!gbk || !*gbk) return;
  CairoPtr cr = make_context(*surface_);
  PangoLayoutPtr layout = make_text_layout(cr.get(), gbk_to_utf8(gbk), pixel_size);
  // Pango wraps at the rectangle's width and centres each line in it; the block is centred
  // vertically by hand below.
  pango_layout_set_width(layout.get(), width * PANGO_SCALE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  int text_width = 0, text_height = 0;
  pango_layout_get_pixel_size(layout.get(), &text_width, &text_height);
  cairo_rectangle(cr.get(), x, y, width, height);
  cairo_clip(cr.get());
  cairo_move_to(cr.get(), x, y + (height - text_height) / 2);
  set_source_argb(cr.get(), argb);
  pango_cairo_show_layout(cr.get(), layout.get());
}

void Canvas::draw_text(const Font& font, std::string_view gbk, const Rect& box, int alignment,
                       bool wrap, std::uint32_t argb) {
  if (gbk.empty() || box.empty()) return;
  // Alignment 5 gives horizontal 1 and vertical 2, centred at the bottom; 7 gives right and
  // middle.
  int horizontal = alignment / 3 % 3, vertical = alignment % 3;
  PangoLayoutPtr layout = make_font_layout(font, gbk);
  // When wrapping, pango aligns each line inside the box width, so the layout starts at box.x;
  // otherwise the single measured line is placed by aligned_left.
  if (wrap) {
    pango_layout_set_width(layout.get(), box.width * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    constexpr PangoAlignment by_horizontal[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    pango_layout_set_alignment(layout.get(), by_horizontal[horizontal]);
  }
  int text_width = 0, text_height = 0;
  pango_layout_get_pixel_size(layout.get(), &text_width, &text_height);
  int left = wrap ? box.x : aligned_left(box, text_width, horizontal);
  int top = aligned_top(box, text_height, vertical);
  CairoPtr cr = make_context(*surface_);
  cairo_rectangle(cr.get(), box.x, box.y, box.width, box.height);
  cairo_clip(cr.get());
  // The halo image must span what pango draws: the whole box width for a wrapped layout, the text
  // width otherwise.
  show_layout(cr.get(), font, layout.get(), left, top, wrap ? box.width : text_width, text_height, argb);
}

void Canvas::draw_text_line(const Font& font, std::string_view gbk, int x, int y, std::uint32_t argb) {
  if (gbk.empty()) return;
  PangoLayoutPtr layout = make_font_layout(font, gbk);
  int text_width = 0, text_height = 0;
  pango_layout_get_pixel_size(layout.get(), &text_width, &text_height);
  CairoPtr cr = make_context(*surface_);
  show_layout(cr.get(), font, layout.get(), x, y, text_width, text_height, argb);
}

}  // namespace platform
