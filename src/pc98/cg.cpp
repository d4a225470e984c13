// The character generator (stub until the font lands).
#include "pc98/cg.h"

namespace pc98 {

CharacterGenerator::CharacterGenerator() = default;
CharacterGenerator::Glyph CharacterGenerator::glyph(uint16_t) const { return {}; }
bool CharacterGenerator::isHalfWidth(uint16_t) const { return false; }
CharacterGenerator::Glyph CharacterGenerator::ank(uint8_t) const { return {}; }
bool CharacterGenerator::isUserCode(uint16_t) const { return false; }
void CharacterGenerator::define(uint16_t, const Glyph&) {}

}  // namespace pc98
