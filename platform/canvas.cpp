#include "platform/canvas.h"

#include <string>

#include "platform/cairo_handles.h"
#include "platform/gbk.h"

namespace platform {

namespace {

CairoSurfacePtr make_image(int width, int height) {
  // A zero-sized window still gets a buffer so drawing code needs no checks.
  return CairoSurfacePtr(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width > 0 ? width : 1, height > 0 ? height : 1));
}

}  // namespace

PangoLayoutPtr make_text_layout(cairo_t* cr, const std::string& utf8, double pixel_size) {
  PangoLayoutPtr layout(pango_cairo_create_layout(cr));
  FontDescriptionPtr font(pango_font_description_from_string("WenQuanYi Zen Hei, sans"));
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

void Canvas::resize(int width, int height) {
  if (width == this->width() && height == this->height()) return;
  CairoSurfacePtr image = make_image(width, height);
  CairoPtr cr(cairo_create(image.get()));
  cairo_set_source_surface(cr.get(), surface_->image.get(), 0, 0);
  cairo_paint(cr.get());
  surface_->image = std::move(image);
}

void Canvas::fill_rect(int x, int y, int width, int height, std::uint32_t argb) {
  CairoPtr cr(cairo_create(surface_->image.get()));
  set_source_argb(cr.get(), argb);
  cairo_rectangle(cr.get(), x, y, width, height);
  cairo_fill(cr.get());
}

void Canvas::draw_text(const char* gbk, int x, int y, int width, int height, std::uint32_t argb,
                       double pixel_size) {
  if (!gbk || !*gbk) return;
  CairoPtr cr(cairo_create(surface_->image.get()));
  PangoLayoutPtr layout = make_text_layout(cr.get(), gbk_to_utf8(gbk), pixel_size);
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

}  // namespace platform
