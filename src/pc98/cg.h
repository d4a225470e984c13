// The character generator: the machine's font ("font ROM") and the user-definable codes.
#pragma once

#include <array>
#include <cstdint>
#include <map>

namespace pc98 {

class CharacterGenerator {
public:
    // 16 rows of 16 dots, bit 15 the leftmost dot; an 8-dot glyph uses bits 15..8.
    using Glyph = std::array<uint16_t, 16>;

    CharacterGenerator();
    // The glyph of a CG code (high byte = JIS row - 20h, bit 7 ignored; low byte = cell).
    // Rows 09h..0Bh are the 8 x 16 half-width forms; code 00xxh is ANK character xx.
    Glyph glyph(uint16_t code) const;
    bool isHalfWidth(uint16_t code) const;
    Glyph ank(uint8_t c) const;  // 8 x 16 single-byte character
    // User-definable codes 7620h..767Eh and 7721h..777Eh (JIS).
    bool isUserCode(uint16_t jis) const;
    void define(uint16_t jis, const Glyph& g);

private:
    std::map<uint16_t, Glyph> user_;
};

}  // namespace pc98
