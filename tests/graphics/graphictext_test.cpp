// Graphic text: glyphs from the character generator ports and the narrow font, drawn
// transparently into planes B, R and G.
#include "graphics/graphictext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc98/cg.h"
#include "pc98/machine.h"
#include "support/fixture.h"

namespace {

constexpr int kLineBytes = 80;

class GraphicTextTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        ResetGraphicText();
    }
    uint8_t& at(int plane, int offset) { return machine->memory().plane(0, plane)[offset]; }
    // The colour 0..7 of the dots of a byte, as a byte per plane OR'ed: bit set = lit in
    // that plane.
    uint8_t lit(int plane, int column, int dotRow) {
        return at(plane, kLineBytes * dotRow + column);
    }
    void fillPlanes(uint8_t b, uint8_t r, uint8_t g) {
        const uint8_t v[3] = {b, r, g};
        for (int p = 0; p < 3; ++p)
            std::fill(machine->memory().plane(0, p), machine->memory().plane(0, p) + 32000, v[p]);
    }
    // Row r of the narrow glyph of ASCII c, in bits 7..4.
    static uint8_t narrowRow(uint8_t c, int r) {
        if (r == 0) return 0;
        uint8_t b = NarrowFont()[(c - 0x20) / 2 * 15 + r - 1];
        return uint8_t(c % 2 == 0 ? b & 0xF0 : b << 4);
    }
    const pc98::CharacterGenerator::Glyph& cg(uint16_t code) {
        return machine->display().cg().glyph(code);
    }
    static uint8_t halve(uint8_t b) {
        uint8_t out = 0;
        for (int i = 0; i < 4; ++i)
            if (b & (0xC0 >> 2 * i)) out |= uint8_t(0x08 >> i);
        return out;
    }
    // Row r of a double-byte CG glyph halved to 8 dots.
    uint8_t halvedWide(uint16_t code, int r) {
        return uint8_t(halve(uint8_t(cg(code)[r] >> 8)) << 4 | halve(uint8_t(cg(code)[r])));
    }
};

TEST_F(GraphicTextTest, NarrowFontKeepsTheGivenPairsAndItsRows) {
    const uint8_t blankBang[15] = {0, 0, 4, 4, 4, 4, 4, 4, 4, 0, 0, 4, 4, 0, 0};
    const uint8_t zeroOne[15] = {0x00, 0x00, 0x44, 0xEC, 0xA4, 0xA4, 0xA4, 0xA4,
                                 0xA4, 0xA4, 0xA4, 0xE4, 0x4E, 0x00, 0x00};
    const uint8_t* font = NarrowFont();
    EXPECT_TRUE(std::equal(blankBang, blankBang + 15, font));
    EXPECT_TRUE(std::equal(zeroOne, zeroOne + 15, font + (0x30 - 0x20) / 2 * 15));
    // Capitals and digits on rows 3..13; the descenders reach below; every printable
    // character but the blank has dots.
    for (int c = 0x21; c < 0x7F; ++c) {
        SCOPED_TRACE(std::string(1, char(c)));
        int first = 16, last = 0;
        for (int r = 1; r < 16; ++r)
            if (narrowRow(uint8_t(c), r)) first = std::min(first, r), last = std::max(last, r);
        ASSERT_LE(first, last);
        bool capitalOrDigit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (capitalOrDigit) {
            EXPECT_TRUE(first == 3 && last == 13);
        }
        if (std::string("gjpqy").find(char(c)) != std::string::npos) {
            EXPECT_EQ(last, 15);
        }
    }
}

TEST_F(GraphicTextTest, PositionIsByteColumnAndDotRow) {
    struct Case {
        int16_t column, row;
        int offset;
    };
    for (Case c : {Case{37, -12, 80 * 192 + 37}, Case{0, 0, 0}, Case{5, 399, 80 * 399 + 5},
                   Case{79, -24, 80 * 384 + 79}}) {
        fillPlanes(0, 0, 0);
        SetGraphicTextPosition(c.column, c.row);
        SetGraphicTextColour(1, 10);  // blue, narrow, all rows
        DrawGraphicText("1");
        int offset = c.offset;
        for (int r = 0; r < 16 && offset + 80 * r < 32000; ++r)
            EXPECT_EQ(at(0, offset + 80 * r), narrowRow('1', r)) << c.column << "," << c.row;
        EXPECT_EQ(at(1, offset + 80 * 5), 0);
    }
}

// Narrow text advances 4 dots a single byte and 8 a double-byte character: what follows
// lands where the widths add up to.
TEST_F(GraphicTextTest, NarrowWidths) {
    struct Case {
        std::string text;
        int bytes;  // width in bytes of 8 dots
    };
    const Case cases[] = {
        {" 5", 1},
        {"\x81\x45", 1},  // the middle dot
        {"NIFTY-Serve ASAHInet", 10},
        {"PC-VAN\x83\x6C\x83\x62\x83\x67 MIX-NET", 10},  // 20 bytes: 14 single, 3 double
        {"\xB1\xB2", 1},                                 // half-width katakana
        {"\x81\x40 ", 1},                                // full-width blank, then a blank: 12 dots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fillPlanes(0, 0, 0);
        SetGraphicTextPosition(20, 100);
        SetGraphicTextColour(4, 10);
        DrawGraphicText(c.text + "|");
        bool odd = c.text == "\x81\x40 ";
        int column = 20 + c.bytes;
        for (int r = 0; r < 16; ++r) {
            uint8_t bar = narrowRow('|', r);
            uint8_t left = odd ? uint8_t(bar >> 4) : bar;
            EXPECT_EQ(lit(2, column, 100 + r) & (odd ? 0x0F : 0xF0), left) << "row " << r;
            if (odd) {
                EXPECT_EQ(lit(2, column + 1, 100 + r), uint8_t(bar << 4));
            }
            EXPECT_EQ(lit(2, column + 1 + (odd ? 1 : 0), 100 + r), 0);
        }
    }
}

// At byte column 37, a double-byte character after an odd number of single bytes goes
// 4 dots into byte 37 and 4 into byte 38.
TEST_F(GraphicTextTest, NarrowDoubleByteStraddlesTwoBytes) {
    fillPlanes(0, 0xFF, 0);
    SetGraphicTextPosition(37, 50);
    SetGraphicTextColour(5, 10);   // blue and green
    DrawGraphicText("7\x81\x45");  // "7・"
    const uint16_t dot = 0x0126;   // JIS 2126h
    for (int r = 0; r < 16; ++r) {
        SCOPED_TRACE(r);
        uint8_t half = halvedWide(dot, r);
        uint8_t byte37 = uint8_t(narrowRow('7', r) | half >> 4), byte38 = uint8_t(half << 4);
        EXPECT_EQ(lit(0, 37, 50 + r), byte37);
        EXPECT_EQ(lit(2, 37, 50 + r), byte37);
        EXPECT_EQ(lit(1, 37, 50 + r), uint8_t(~byte37));
        EXPECT_EQ(lit(0, 38, 50 + r), byte38);
        EXPECT_EQ(lit(1, 38, 50 + r), uint8_t(~byte38));
        EXPECT_EQ(lit(0, 39, 50 + r), 0);
    }
    EXPECT_FALSE(machine->display().io.cgDotAccess);  // the CG read ends with dot access off
}

TEST_F(GraphicTextTest, NormalSizeFromTheCharacterGenerator) {
    struct Case {
        int16_t colour;
        std::string text;
        uint16_t code;  // CG code of the glyph
        int bytes;
    };
    const Case cases[] = {
        {2, "A", 0x0941, 1},          {102, "A", 0x0941, 1},      {12, "A", 0x0941, 1},
        {2, "\xB1", 0x8AB1, 1},       {2, "\x88\x9F", 0x1021, 2},  // katakana a; kanji 亜
        {112, "\x88\x9F", 0x1021, 2}, {12, " ", 0x0920, 1},       {12, "\x81\x40", 0x0121, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " colour " + std::to_string(c.colour));
        fillPlanes(0, 0, 0);
        SetGraphicTextPosition(10, 16);
        SetGraphicTextColour(c.colour, 11);
        DrawGraphicText(c.text + "A");
        bool bold = c.colour >= 100, reverse = c.colour % 100 >= 10;
        uint16_t mask = c.bytes == 2 ? 0xFFFF : 0xFF00;
        for (int r = 0; r < 16; ++r) {
            bool blank = c.code == 0x0920 || c.code == 0x0121;
            uint16_t row = blank ? 0 : uint16_t(cg(c.code)[r] & mask);
            if (bold) row = uint16_t((row | row << 1) & mask);
            if (reverse) row = uint16_t(~row & mask);
            EXPECT_EQ(lit(1, 10, 16 + r), row >> 8) << "row " << r;
            if (c.bytes == 2) {
                EXPECT_EQ(lit(1, 11, 16 + r), row & 0xFF) << "row " << r;
            }
            EXPECT_EQ(lit(0, 10, 16 + r), 0);
            // The next character starts after the glyph's width.
            uint16_t next = uint16_t(cg(0x0941)[r] >> 8);
            if (bold) next = uint16_t((next | next << 1) & 0xFF);
            if (reverse) next = uint16_t(~next & 0xFF);
            EXPECT_EQ(lit(1, 10 + c.bytes, 16 + r), next) << "row " << r;
        }
    }
}

// Transparent drawing: only the glyph's dots change, to the colour's planes; colour 0 clears
// them; with all-rows clear row 0 of the cell is left alone even where it would be cleared.
TEST_F(GraphicTextTest, TransparentColoursAndTheTopRow) {
    struct Case {
        int16_t colour, mode;
        const char* text;
    };
    const Case cases[] = {
        {5, 10, "1"},   // narrow, blue and green
        {0, 10, "1"},   // narrow, black
        {10, 1, " "},   // reverse blank in black, top row kept: rows 1..15 cleared
        {17, 1, " "},   // reverse blank in white, top row kept
        {12, 11, " "},  // reverse blank in red, all rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colour) + "/" + std::to_string(c.mode));
        fillPlanes(0xAA, 0x55, 0xF0);
        SetGraphicTextPosition(30, 200);
        SetGraphicTextColour(c.colour, c.mode);
        DrawGraphicText(c.text);
        bool allRows = c.mode % 100 >= 10, narrow = c.mode % 10 == 0;
        const uint8_t background[3] = {0xAA, 0x55, 0xF0};
        for (int r = 0; r < 16; ++r) {
            uint8_t pattern = narrow ? narrowRow('1', r) : 0xFF;
            if (r == 0 && !allRows) pattern = 0;
            for (int p = 0; p < 3; ++p) {
                uint8_t inColour = (c.colour % 10) & (1 << p) ? pattern : 0;
                uint8_t want = uint8_t((background[p] & ~pattern) | inColour);
                EXPECT_EQ(lit(p, 30, 200 + r), want) << "plane " << p << " row " << r;
                EXPECT_EQ(lit(p, 31, 200 + r), background[p]);
            }
        }
        EXPECT_EQ(machine->memory().plane(0, 3)[80 * 200 + 30], 0);  // plane I never touched
    }
}

TEST_F(GraphicTextTest, ColourAndModeAreDecimalDigits) {
    // Low byte only: 256 + 7 is colour 7; 100 + 10 + 0 is narrow with bold and reverse set,
    // which narrow size ignores.
    struct Case {
        int16_t colour, mode;
        uint8_t planeBits;  // which planes show the narrow "1"
    };
    for (Case c : {Case{263, 10, 7}, Case{110, 10, 0}, Case{3, 266, 3}, Case{6, 110, 6}}) {
        fillPlanes(0, 0, 0);
        SetGraphicTextPosition(0, 0);
        SetGraphicTextColour(c.colour, c.mode);
        DrawGraphicText("1");
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(lit(p, 0, 4), c.planeBits & (1 << p) ? narrowRow('1', 4) : 0)
                << c.colour << "/" << c.mode << " plane " << p;
    }
}

TEST_F(GraphicTextTest, TextEndingInALeadByteStopsBeforeIt) {
    fillPlanes(0, 0, 0);
    SetGraphicTextPosition(0, 0);
    SetGraphicTextColour(7, 1);
    DrawGraphicText("A\x88");
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(lit(0, 0, r), cg(0x0941)[r] >> 8);
        EXPECT_EQ(lit(0, 1, r), 0);
        EXPECT_EQ(lit(0, 2, r), 0);
    }
    DrawGraphicText("");
}

// With wait-for-retrace each CG read first polls the display status port (which moves the
// machine's clock on); without it, or for the narrow font and blanks, nothing waits.
TEST_F(GraphicTextTest, RetraceWaitOnlyBeforeCgReads) {
    struct Case {
        int16_t mode;
        const char* text;
        bool waits;
    };
    for (Case c : {Case{111, "A", true}, Case{11, "A", false}, Case{110, "A", false},
                   Case{111, "  ", false}, Case{110, "\xB1", true}}) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.text);
        uint64_t before = machine->clock().micros();
        SetGraphicTextColour(7, c.mode);
        DrawGraphicText(c.text);
        EXPECT_EQ(machine->clock().micros() > before, c.waits);
    }
}

}  // namespace

// Each drawing tells the machine its characters, where each one's dots lie, the rows that
// got dots and the colour: narrow with the top row left out, and at normal size.
TEST_F(GraphicTextTest, TheMachineIsToldWhatWasDrawn) {
    pc98::Regs r;
    r.ax = 0x4000;  // graphics display on
    pc98::int18(r);
    DrawGraphicText("A");  // kept only for a display that asked
    EXPECT_TRUE(machine->shownGraphicTexts().empty());
    machine->keepGraphicTexts();
    struct Case {
        int16_t colour, mode;
        std::string text;
        std::vector<int> xs;  // each character's first dot
        int width;            // dots of a single-byte character
    };
    for (const Case& c : {Case{4, 0, "A\x82\xA0z", {296, 300, 308}, 4},
                          Case{6, 11, " 100", {248, 256, 264, 272}, 8}}) {
        SCOPED_TRACE(c.text);
        fillPlanes(0, 0, 0);
        SetGraphicTextPosition(int16_t(c.xs[0] / 8), -12);
        SetGraphicTextColour(c.colour, c.mode);
        DrawGraphicText(c.text);
        const std::vector<pc98::GraphicText> texts = machine->shownGraphicTexts();
        ASSERT_EQ(texts.size(), 1u);
        const pc98::GraphicText& t = texts[0];
        EXPECT_EQ(t.colour, c.colour);
        ASSERT_EQ(t.chars.size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) EXPECT_EQ(t.chars[i].x, c.xs[i]);
        EXPECT_EQ(t.chars[0].width, c.width);
        // The rows between top and bottom hold all of its dots, the first and last some.
        auto rowLit = [&](int y) {
            for (int b = c.xs[0] / 8; b < c.xs[0] / 8 + 4; ++b)
                if (lit(2, b, y)) return true;
            return false;
        };
        EXPECT_TRUE(rowLit(t.top));
        EXPECT_TRUE(rowLit(t.bottom));
        EXPECT_FALSE(rowLit(t.top - 1));
        EXPECT_FALSE(rowLit(t.bottom + 1));
    }
}
