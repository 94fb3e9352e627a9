/*
 * Builds the fonts that draw GBK text through Pango on Cairo, and answers whether fontconfig holds
 * a family itself. The constructor fills the FontHandles description and context, applies the
 * rendering options chosen by the look, and only then lays out a probe line to fix line height and
 * ascent. advance and measure each build a fresh layout through make_font_layout, which converts
 * the text to UTF-8 and turns off kerning and ligatures, so every measurement repeats the layout
 * work.
 */
#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "platform/font_handles.h"
#include "platform/gbk.h"

namespace platform {

namespace {

// Deleters that free the fontconfig pattern and cairo options on every return path, early ones
// included.
struct PatternCloser {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternCloser>;

struct FontOptionsCloser {
  void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, FontOptionsCloser>;

// The halo look keeps glyph shapes unhinted (they are blurred anyway); the
// grid-fitted look hints outlines and metrics to whole pixels.
FontOptionsPtr options_for(FontLook look) {
  FontOptionsPtr options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
  // Only the hint style differs between the looks; gray anti-aliasing and hinted metrics hold for
  // both.
  cairo_font_options_set_hint_style(options.get(), look == FontLook::grid_fitted
                                                        ? CAIRO_HINT_STYLE_FULL
                                                        : CAIRO_HINT_STYLE_SLIGHT);
  return options;
}

}  // namespace

bool font_family_available(const std::string& family, int pixel_size, bool bold) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixel_size);
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // The pattern gets configuration and default values before FcFontMatch, so the match is the one
  // any other lookup of this family would get.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  // A null match means fontconfig found no font at all.
  if (!match) return false;
  // The match is the family itself only when one of its names is the one
  // asked for; anything else is fontconfig's substitute.
  FcChar8* name = nullptr;
  // A family can carry several names; index i walks them until FcPatternGetString stops matching,
  // and the comparison ignores case.
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  }
  return false;
}

Font::Font(const std::string& family, double pixel_size, FontLook look, std::uint8_t glyph_alpha)
    : family_(family),
      pixel_size_(pixel_size),
      look_(look),
      glyph_alpha_(glyph_alpha),
      handles_(std::make_unique<FontHandles>()) {
  handles_->description.reset(pango_font_description_new());
  pango_font_description_set_family(handles_->description.get(), family.c_str());
  // Pango sizes are in 1/1024 units, so a 16-pixel font is set as 16384.
  pango_font_description_set_absolute_size(handles_->description.get(), pixel_size * PANGO_SCALE);
  pango_font_description_set_style(handles_->description.get(), PANGO_STYLE_NORMAL);
  pango_font_description_set_weight(handles_->description.get(), PANGO_WEIGHT_NORMAL);

  // The context must be set up before the probe below, because make_font_layout builds its layout
  // from handles().context.
  handles_->context.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()));
  FontOptionsPtr options = options_for(look);
  pango_cairo_context_set_font_options(handles_->context.get(), options.get());
  pango_context_set_font_description(handles_->context.get(), handles_->description.get());

  // Line metrics from a line that holds both Latin and Chinese glyphs.
  PangoLayoutPtr probe = make_font_layout(*this, "Ag\xD6\xD0");
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(probe.get(), nullptr, &logical);
  line_height_ = logical.height;
  // The baseline comes in Pango units and PANGO_PIXELS rounds it to whole pixels, while the height
  // above already came in pixels.
  ascent_ = PANGO_PIXELS(pango_layout_get_baseline(probe.get()));
}

Font::~Font() = default;

int Font::advance(std::string_view gbk_character) const {
  PangoLayoutPtr layout = make_font_layout(*this, gbk_character);
  PangoRectangle logical{};
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  // Unlike measure, this reads unrounded Pango units, so an advance of 8.5 pixels returns 8704.
  return logical.width;
}

Font::Extent Font::measure(std::string_view gbk, int wrap_width) const {
  PangoLayoutPtr layout = make_font_layout(*this, gbk);
  // A wrap width of 0 or below leaves the text on one unwrapped line; word-char wrapping breaks
  // inside a word only when the word alone is wider than the line.
  if (wrap_width > 0) {
    pango_layout_set_width(layout.get(), wrap_width * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout.get(), &width, &height);
  return {width, height};
}

PangoLayoutPtr make_font_layout(const Font& font, std::string_view gbk) {
  PangoLayoutPtr layout(pango_layout_new(font.handles().context.get()));
  std::string utf8 = gbk_to_utf8(gbk);
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_font_features_new("kern 0, liga 0, clig 0"));
  pango_layout_set_attributes(layout.get(), attributes);
  // The layout holds its own reference to the list, so this only drops ours.
  pango_attr_list_unref(attributes);
  return layout;
}

}  // namespace platform
