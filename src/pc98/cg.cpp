// The character generator: the font ROM's patterns under the CG codes, and the RAM of the
// user-definable codes.
#include "pc98/cg.h"

#include "pc98/fontrom.h"

namespace pc98 {

namespace {

using Glyph = CharacterGenerator::Glyph;

using fontrom::kJisCount;
using fontrom::kJisFirst;

// An empty box: a 1-dot frame round a cell `width` dots wide.
constexpr Glyph box(int width) {
    uint16_t edges = uint16_t(0xFFFF << (16 - width));
    uint16_t sides = uint16_t(0x8000 | (0x8000 >> (width - 1)));
    Glyph g{};
    for (auto& row : g) row = sides;
    g[0] = g[15] = edges;
    return g;
}
constexpr Glyph kFullBox = box(16), kHalfBox = box(8);

}  // namespace

CharacterGenerator::CharacterGenerator() = default;

int CharacterGenerator::userIndex(uint16_t jis) {
    if (jis >= 0x7620 && jis <= 0x767E) return jis - 0x7620;
    if (jis >= 0x7721 && jis <= 0x777E) return 95 + (jis - 0x7721);
    return -1;
}

const CharacterGenerator::Glyph& CharacterGenerator::glyph(uint16_t code) const {
    int high = (code >> 8) & 0x7F, low = code & 0xFF;
    switch (high) {
        case 0x00:
        case 0x09:
            return ank(uint8_t(low));
        case 0x0A:
            return ank(uint8_t((low & 0x7F) + 0x80));
        case 0x0B:
            return kHalfBox;
        default:
            break;
    }
    uint16_t jis = uint16_t((high + 0x20) << 8 | low);
    if (int u = userIndex(jis); u >= 0) return user_[u];
    int row = high + 0x20 - kJisFirst, cell = low - kJisFirst;
    if (row < 0 || row >= kJisCount || cell < 0 || cell >= kJisCount) return kFullBox;
    return fontrom::kanji(row, cell);
}

const CharacterGenerator::Glyph& CharacterGenerator::box(bool halfWidth) {
    return halfWidth ? kHalfBox : kFullBox;
}

bool CharacterGenerator::isHalfWidth(uint16_t code) const {
    int high = (code >> 8) & 0x7F;
    return high == 0 || (high >= 0x09 && high <= 0x0B);
}

const CharacterGenerator::Glyph& CharacterGenerator::ank(uint8_t c) const {
    return fontrom::ank()[c];
}

bool CharacterGenerator::isUserCode(uint16_t jis) const {
    return userIndex(jis) >= 0;
}

void CharacterGenerator::define(uint16_t jis, const Glyph& g) {
    if (int u = userIndex(jis); u >= 0) user_[u] = g;
}

}  // namespace pc98
