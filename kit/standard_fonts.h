#pragma once
// The kit's three standard fonts, made once when the kit starts. Controls
// name one by its number; a control whose font is not set uses font 1.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/font.h"

namespace kit {

class StandardFonts {
 public:
  // Chooses the face and makes the fonts: 1 with the halo at 12 pixels,
  // 2 grid-fitted at 10, 3 grid-fitted at 12, all regular with glyph alpha 254.
  StandardFonts();

  // Font `number` (1 to 3); any other number, 0 (not set) among them, is font 1.
  const platform::Font& font(std::int32_t number) const;
  const std::string& face() const { return face_; }

 private:
  std::string face_;
  std::array<std::unique_ptr<platform::Font>, 3> fonts_;
};

// The face the fonts use (UTF-8): "微软雅黑" when a 12-pixel bold font of it
// exists, else "宋体" when a 12-pixel regular one exists, else "黑体", which
// is taken without a test.
std::string choose_standard_face();

}  // namespace kit
