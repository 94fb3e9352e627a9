/*
 * Picks one face by testing candidates in order, then builds the three fonts from it once, in the
 * constructor. font() maps a control's font number onto that fixed array.
 */
#include "kit/standard_fonts.h"

namespace kit {

namespace {

constexpr std::uint8_t glyph_alpha = 254;
const char* const first_choice = "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91";  // 微软雅黑
const char* const second_choice = "\xE5\xAE\x8B\xE4\xBD\x93";                       // 宋体
const char* const last_resort = "\xE9\xBB\x91\xE4\xBD\x93";                         // 黑体

}  // namespace

std::string choose_standard_face() {
  if (platform::font_family_available(first_choice, 12, true)) return first_choice;
  if (platform::font_family_available(second_choice, 12, false)) return second_choice;
  return last_resort;
}

StandardFonts::StandardFonts() : face_(choose_standard_face()) {
  using platform::FontLook;
  fonts_[0] = std::make_unique<platform::Font>(face_, 12, FontLook::halo, glyph_alpha);
  fonts_[1] = std::make_unique<platform::Font>(face_, 10, FontLook::grid_fitted, glyph_alpha);
  fonts_[2] = std::make_unique<platform::Font>(face_, 12, FontLook::grid_fitted, glyph_alpha);
}

const platform::Font& StandardFonts::font(std::int32_t number) const {
  // Numbers out of range become 1 before the index is taken, so the index below is always 0 to 2.
  // For example, 5 becomes 1 and reads fonts_[0].
  if (number < 1 || number > 3) number = 1;
  return *fonts_[static_cast<std::size_t>(number - 1)];
}

}  // namespace kit
