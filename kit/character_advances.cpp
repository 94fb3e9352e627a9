/*
 * Caches character advances in 256-entry pages made on first use, one for single bytes and one per
 * lead byte, so each character is measured once.
 */
#include "kit/character_advances.h"

#include <utility>

namespace kit {

CharacterAdvances::CharacterAdvances(MeasureCharacter measure) : measure_(std::move(measure)) {}

int CharacterAdvances::of(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  const bool pair = character.size() == 2 && first >= 0x80;
  // Lead byte 0x81 with trail byte 0x40 uses page 1 + (0x81 - 0x80) = 2, entry 0x40.
  std::unique_ptr<Page>& page = pages_[pair ? 1 + (first - 0x80) : 0];
  const auto index = pair ? static_cast<unsigned char>(character[1]) : first;
  if (!page) {
    page = std::make_unique<Page>();
    page->fill(-1);
  }
  int& advance = (*page)[index];
  if (advance < 0) {
    const int measured = measure_(character);
    advance = measured > 0 ? measured : 0;
  }
  return advance;
}

}  // namespace kit
