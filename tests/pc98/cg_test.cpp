#include "pc98/cg.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using pc98::CharacterGenerator;
using Glyph = CharacterGenerator::Glyph;

Glyph frame(int width) {
    uint16_t edges = uint16_t(0xFFFF << (16 - width));
    uint16_t sides = uint16_t(0x8000 | (0x8000 >> (width - 1)));
    Glyph g;
    g.fill(sides);
    g[0] = g[15] = edges;
    return g;
}

int dots(const Glyph& g) {
    int n = 0;
    for (uint16_t row : g) n += __builtin_popcount(row);
    return n;
}

bool isFrame(const Glyph& g) {
    return g == frame(16) || g == frame(8);
}

// User-definable codes are RAM: what define() stores, glyph() reads back under the CG code
// (JIS row - 20h), in either half's form; codes next to the ranges are font ROM and stay.
TEST(CharacterGenerator, UserCodesAreWritableAndOthersAreNot) {
    CharacterGenerator cg;
    Glyph pattern;
    for (int r = 0; r < 16; ++r) pattern[r] = uint16_t(0x1234 * (r + 1));
    struct Case {
        uint16_t jis;
        bool user;
    };
    for (Case c : {Case{0x7620, true}, Case{0x767E, true}, Case{0x7721, true}, Case{0x777E, true},
                   Case{0x761F, false}, Case{0x767F, false}, Case{0x7720, false},
                   Case{0x777F, false}, Case{0x3967, false}}) {
        SCOPED_TRACE(c.jis);
        uint16_t code = uint16_t(c.jis - 0x2000);
        Glyph before = cg.glyph(code);
        EXPECT_EQ(cg.isUserCode(c.jis), c.user);
        if (c.user) {
            EXPECT_EQ(before, Glyph{}) << "user codes start blank";
        }
        cg.define(c.jis, pattern);
        EXPECT_EQ(cg.glyph(code), c.user ? pattern : before);
        EXPECT_EQ(cg.glyph(uint16_t(code | 0x8000)), cg.glyph(code));
    }
    CharacterGenerator fresh;
    EXPECT_EQ(fresh.glyph(0x5621), Glyph{}) << "each generator has its own RAM";
}

// The font ROM: kanji from the 16 x 16 font, half-width forms from the 8 x 16 font reached by
// ANK codes and by rows 09h and 0Ah.
TEST(CharacterGenerator, FontGlyphsComeFromTheFontRom) {
    CharacterGenerator cg;
    const Glyph& kanji = cg.glyph(0x1967);  // JIS 3967h
    EXPECT_GT(dots(kanji), 20);
    EXPECT_FALSE(isFrame(kanji));
    EXPECT_EQ(cg.glyph(0x9967), kanji);
    EXPECT_NE(cg.glyph(0x0421), kanji);  // a hiragana is another glyph

    const Glyph& a = cg.ank('A');
    EXPECT_GT(dots(a), 10);
    EXPECT_FALSE(isFrame(a));
    EXPECT_EQ(cg.glyph(0x0041), a);
    EXPECT_EQ(cg.glyph(0x0941), a);
    for (uint16_t row : a) EXPECT_EQ(row & 0x00FF, 0) << "an 8-dot glyph uses the left byte";

    const Glyph& ka = cg.ank(0xB1);  // half-width katakana A
    EXPECT_GT(dots(ka), 10);
    EXPECT_NE(ka, a);
    EXPECT_EQ(cg.glyph(0x0A31), ka);
    EXPECT_EQ(cg.glyph(0x8AB1), ka);

    EXPECT_EQ(dots(cg.ank(0x20)), 0);
    EXPECT_EQ(dots(cg.ank(0x00)), 0);
    EXPECT_TRUE(cg.isHalfWidth(0x0041));
    EXPECT_TRUE(cg.isHalfWidth(0x8B21));
    EXPECT_FALSE(cg.isHalfWidth(0x1967));
    EXPECT_FALSE(cg.isHalfWidth(0x0C21));
}

// Codes the font lacks show an empty box as wide as the character.
TEST(CharacterGenerator, MissingCodesAreBoxes) {
    CharacterGenerator cg;
    struct Case {
        uint16_t code;
        int width;
    };
    for (Case c : {Case{0x0D21, 16},    // NEC row 0Dh
                   Case{0x8D40, 16},    // its right half
                   Case{0x1920, 16},    // cell 20h is no JIS cell
                   Case{0x197F, 16},    // nor is 7Fh
                   Case{0x5F21, 16},    // JIS row 7Fh
                   Case{0x0B30, 8},     // row 0Bh has no half-width font
                   Case{0x00A0, 8}}) {  // an ANK code the font lacks
        SCOPED_TRACE(c.code);
        EXPECT_EQ(cg.glyph(c.code), frame(c.width));
    }
}

}  // namespace
