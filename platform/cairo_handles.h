#pragma once
// RAII holders for cairo and pango objects. Internal to platform/.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

struct CairoSurfaceCloser {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoCloser {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct GObjectCloser {
  void operator()(void* o) const { g_object_unref(o); }
};
struct FontDescriptionCloser {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceCloser>;
using CairoPtr = std::unique_ptr<cairo_t, CairoCloser>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, GObjectCloser>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionCloser>;

struct CanvasSurface {
  CairoSurfacePtr image;     // CAIRO_FORMAT_ARGB32
  std::vector<Rect> clips;   // innermost last; each already within the one before
};

// A drawing context on the back buffer with its current clip applied.
CairoPtr make_context(CanvasSurface& surface);

// Sets the source colour from 0xAARRGGBB.
inline void set_source_argb(cairo_t* cr, std::uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

// A pango layout of UTF-8 text for `cr` at an em height of `pixel_size`.
PangoLayoutPtr make_text_layout(cairo_t* cr, const std::string& utf8, double pixel_size);

}  // namespace platform
