#pragma once
// Pango objects behind a Font. Internal to platform/.

#include <pango/pangocairo.h>

#include <string_view>

#include "platform/cairo_handles.h"
#include "platform/font.h"

namespace platform {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;

struct FontHandles {
  FontDescriptionPtr description;
  PangoContextPtr context;  // carries the font's rendering options
};

// A layout of the GBK text in the font, not wrapped; kerning and ligatures
// are off so that glyphs stand at the sums of their single advances.
PangoLayoutPtr make_font_layout(const Font& font, std::string_view gbk);

}  // namespace platform
