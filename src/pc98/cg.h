// The character generator: the machine's font ("font ROM") and the user-definable codes.
//
// CG codes, as the CG ports and the text screen name a character:
// - high byte 00h: ANK (8 x 16 single-byte) character given by the low byte;
// - otherwise high byte AND 7Fh = JIS row - 20h, low byte = JIS cell; bit 7 of the high byte
//   (the right half of a double-byte character on the text screen) is ignored here.
// - Rows 09h..0Bh (JIS 29h..2Bh) hold the 8 x 16 half-width forms: row 09h cell c is ANK c,
//   row 0Ah cell c is ANK (c AND 7Fh) + 80h (so 0A31h and 0AB1h are both katakana A),
//   row 0Bh has no font of its own and shows half-width boxes.
// The font ROM comes from the Shinonome bitmap fonts (JIS X 0208 16 x 16, JIS X 0201 8 x 16),
// rendered at build time into the character image (pc98/cgimage.h) that is mapped at start.
// Every code the font lacks (the NEC row 0Dh among them) shows as an empty box, a 1-dot frame.
// Without a usable image (or one made without the fonts) one line goes to stderr and every
// glyph of the missing font is a box.
#pragma once

#include <array>
#include <cstdint>

namespace pc98 {

class CharacterGenerator {
  public:
    // 16 rows of 16 dots, bit 15 the leftmost dot; an 8-dot glyph uses bits 15..8.
    using Glyph = std::array<uint16_t, 16>;

    // The user-definable codes start as blank patterns (all dots clear), as the RAM behind
    // them is after power-on.
    CharacterGenerator();
    // The glyph of a CG code; the reference lives as long as this generator (user codes
    // change with define()).
    const Glyph& glyph(uint16_t code) const;
    // The empty box shown for codes the font lacks, 16 or 8 dots wide.
    static const Glyph& box(bool halfWidth);
    // Whether the code names an 8 x 16 character (ANK or rows 09h..0Bh).
    bool isHalfWidth(uint16_t code) const;
    const Glyph& ank(uint8_t c) const;  // 8 x 16 single-byte character
    // User-definable codes 7620h..767Eh and 7721h..777Eh (JIS), readable through glyph()
    // under their CG codes 5620h..567Eh and 5721h..577Eh.
    bool isUserCode(uint16_t jis) const;
    // Sets the pattern of a user-definable code; other codes are read-only and ignored.
    void define(uint16_t jis, const Glyph& g);

  private:
    static constexpr int kUserCodes = 95 + 94;  // 7620h..767Eh, 7721h..777Eh
    static int userIndex(uint16_t jis);         // 0..kUserCodes-1, or -1
    std::array<Glyph, kUserCodes> user_{};
};

}  // namespace pc98
