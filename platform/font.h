#pragma once
// Fonts for the kit's controls: a family at a pixel size, drawn either with a
// soft white halo behind the glyphs or anti-aliased and fitted to the pixel
// grid. Texts come in as GBK and are converted for drawing only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class FontLook {
  halo,         // glyphs over a blurred white halo
  grid_fitted,  // anti-aliased, hinted to the pixel grid
};

// True when fontconfig has the family itself at this size and weight, not a
// substitute of another family. `family` is UTF-8.
bool font_family_available(const std::string& family, int pixel_size, bool bold);

struct FontHandles;  // pango details, known only inside platform/

class Font {
 public:
  // `family` is UTF-8; `pixel_size` the em height; `glyph_alpha` the alpha
  // that every colour drawn in this font is given.
  Font(const std::string& family, double pixel_size, FontLook look, std::uint8_t glyph_alpha);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  FontLook look() const { return look_; }
  std::uint8_t glyph_alpha() const { return glyph_alpha_; }
  double pixel_size() const { return pixel_size_; }
  const std::string& family() const { return family_; }

  // Advance of one character (one or two GBK bytes) in 1/1024 pixel. Each
  // call lays the character out: callers that measure often keep a table.
  int advance(std::string_view gbk_character) const;
  // Height of one line and the distance from its top to the baseline, pixels.
  int line_height() const { return line_height_; }
  int ascent() const { return ascent_; }

  // Size in pixels of a text laid out in this font, wrapped at `wrap_width`
  // when it is above 0.
  struct Extent {
    int width = 0, height = 0;
  };
  Extent measure(std::string_view gbk, int wrap_width = 0) const;

  FontHandles& handles() const { return *handles_; }

 private:
  std::string family_;
  double pixel_size_;
  FontLook look_;
  std::uint8_t glyph_alpha_;
  std::unique_ptr<FontHandles> handles_;
  int line_height_ = 0;
  int ascent_ = 0;
};

}  // namespace platform
