#include "pc98/composer.h"

#include "pc98/machine.h"
#include "support/fixture.h"

namespace {

using pc98::CellDots;
using pc98::Picture;
using testing_support::MachineTest;

constexpr uint32_t kWhite = 0xFFFFFF;

class ComposerTest : public MachineTest {
  protected:
    void put(int cell, uint8_t byte0, uint8_t byte1, uint8_t attribute) {
        machine->memory().textCodes()[2 * cell] = byte0;
        machine->memory().textCodes()[2 * cell + 1] = byte1;
        machine->memory().textAttributes()[2 * cell] = attribute;
    }
    // Sets palette entry `entry` on every dot of the cell's area in the displayed page.
    void paintCell(int cell, int entry) {
        for (int k = 0; k < 16; ++k)
            for (int p = 0; p < 4; ++p)
                machine->memory().plane(0, p)[1280 * (cell / 80) + cell % 80 + 80 * k] =
                    (entry >> p) & 1 ? 0xFF : 0x00;
    }
    // The cell's 16 rows of 8 dots read back from the picture: set where the dot has `rgb`.
    CellDots dotsOf(int cell, uint32_t rgb) const {
        CellDots dots{};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                if (picture.at(8 * (cell % 80) + x, 16 * (cell / 80) + y) == rgb)
                    dots[y] |= uint8_t(0x80 >> x);
        return dots;
    }
    Picture picture;
};

// A user glyph of known dots: row r has the dot r mod 8 lit in its left half, and the right
// half (never shown in one cell) fully lit.
pc98::CharacterGenerator::Glyph diagonal() {
    pc98::CharacterGenerator::Glyph g;
    for (int r = 0; r < 16; ++r) g[r] = uint16_t((0x8000 >> (r % 8)) | 0x00FF);
    return g;
}

CellDots transform(CellDots d, bool invert, bool underline, bool vertical) {
    for (auto& row : d) {
        if (invert) row = uint8_t(~row);
        if (vertical) row |= 0x80;
    }
    if (underline) d[15] = 0xFF;
    return d;
}

// Every attribute over a glyph on a graphics background: lit dots in the text colour, the
// others the graphics dot underneath.
TEST_F(ComposerTest, AttributesShapeTheCellOverTheGraphics) {
    machine->display().cg().define(0x7621, diagonal());
    CellDots glyph{};
    for (int r = 0; r < 16; ++r) glyph[r] = uint8_t(0x80 >> (r % 8));
    const CellDots none{};
    machine->display().io.palette[9] = 0x4A7;
    const uint32_t background = 0x44AA77;
    struct Case {
        const char* name;
        uint8_t attribute;
        bool verticalMode, hideBlinking;
        CellDots expected;
    };
    const Case cases[] = {
        {"shown", 0xE1, false, false, glyph},
        {"reverse", 0xE5, false, false, transform(glyph, true, false, false)},
        {"underline", 0xE9, false, false, transform(glyph, false, true, false)},
        {"reverse underline", 0xED, false, false, transform(glyph, true, true, false)},
        {"vertical line", 0xF1, true, false, transform(glyph, false, false, true)},
        {"vertical line, mode off", 0xF1, false, false, glyph},
        {"secret", 0xE0, false, false, none},
        {"secret reverse", 0xE4, false, false, transform(none, true, false, false)},
        {"secret underline", 0xE8, false, false, transform(none, false, true, false)},
        {"blink, shown phase", 0xE3, false, false, glyph},
        {"blink, hidden phase", 0xE3, false, true, none},
        {"blink reverse, hidden phase", 0xE7, false, true, transform(none, true, false, false)},
        {"hidden phase, no blink", 0xE1, false, true, glyph},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cell = 80 * 3 + 5;
        paintCell(cell, 9);
        put(cell, 0x56, 0x21, c.attribute);
        machine->display().io.mode68VerticalLine = c.verticalMode;
        pc98::compose(*machine, picture, c.hideBlinking);
        EXPECT_EQ(dotsOf(cell, kWhite), c.expected);
        CellDots unlit = dotsOf(cell, background);
        for (int y = 0; y < 16; ++y) EXPECT_EQ(unlit[y], uint8_t(~c.expected[y])) << "row " << y;
        EXPECT_EQ(pc98::cellLook(*machine, cell, c.hideBlinking).dots, c.expected);
    }
}

TEST_F(ComposerTest, TextColoursAreTheEightDigitalColours) {
    const uint32_t expected[8] = {0x000000, 0x0000FF, 0xFF0000, 0xFF00FF,
                                  0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF};
    machine->display().io.palette[0] = 0x888;  // so that black text differs from the background
    for (int colour = 0; colour < 8; ++colour) put(colour, 0x00, 0x00, uint8_t(colour << 5 | 5));
    pc98::compose(*machine, picture);
    for (int colour = 0; colour < 8; ++colour) {
        SCOPED_TRACE(colour);
        EXPECT_EQ(picture.at(8 * colour + 3, 7), expected[colour]);
        EXPECT_EQ(pc98::textRgb(uint8_t(colour << 5)), expected[colour]);
    }
    EXPECT_EQ(picture.at(8 * 8, 0), 0x888888u) << "blank cells let the graphics through";
}

// Each graphics dot is the palette entry of its plane bits B + 2R + 4G + 8I, levels times 17,
// taken from the displayed page.
TEST_F(ComposerTest, GraphicsDotsShowTheirPaletteEntry) {
    for (int e = 0; e < 16; ++e)
        machine->display().io.palette[e] = uint16_t(e << 8 | (15 - e) << 4 | e / 2);
    for (int e = 0; e < 16; ++e) {
        int x = 100 + 3 * e, y = 200 + e;
        for (int p = 0; p < 4; ++p)
            if ((e >> p) & 1)
                machine->memory().plane(0, p)[80 * y + x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    machine->memory().plane(1, 2)[80 * 10 + 1] = 0x01;  // dot (15, 10) green, on the other page
    pc98::compose(*machine, picture);
    for (int e = 0; e < 16; ++e) {
        SCOPED_TRACE(e);
        uint32_t rgb = uint32_t(e * 17) << 16 | uint32_t((15 - e) * 17) << 8 | uint32_t(e / 2 * 17);
        EXPECT_EQ(picture.at(100 + 3 * e, 200 + e), rgb);
        EXPECT_EQ(picture.at(101 + 3 * e, 200 + e), 0x00FF00u) << "its neighbour is entry 0";
    }
    EXPECT_EQ(picture.at(15, 10), 0x00FF00u);
    machine->display().io.displayPage = 1;
    pc98::compose(*machine, picture);
    EXPECT_EQ(picture.at(15, 10), 0x44BB22u) << "entry 4 of page 1";
    EXPECT_EQ(picture.at(14, 10), 0x00FF00u);
}

// With the graphics display off the picture is black under the text; with the text display off
// only the graphics show.
TEST_F(ComposerTest, DisplaysSwitchedOff) {
    machine->display().io.palette[0] = 0xFFF;
    machine->display().io.palette[15] = 0x123;
    paintCell(0, 15);
    put(1, 'A', 0, 0x45);  // reverse red
    machine->display().io.graphicsOn = false;
    pc98::compose(*machine, picture);
    EXPECT_EQ(picture.at(3, 3), 0u);
    EXPECT_EQ(picture.at(600, 300), 0u);
    EXPECT_EQ(picture.at(8, 0), 0xFF0000u);

    machine->display().io.graphicsOn = true;
    machine->display().io.textOn = false;
    pc98::compose(*machine, picture);
    EXPECT_EQ(picture.at(3, 3), 0x112233u);
    EXPECT_EQ(picture.at(8, 0), 0xFFFFFFu);
}

// The cell forms of the text screen and the glyph part each shows.
TEST_F(ComposerTest, CellFormsPickTheirGlyphHalf) {
    pc98::CharacterGenerator& cg = machine->display().cg();
    cg.define(0x7721, diagonal());
    auto left = [](const pc98::CharacterGenerator::Glyph& g) {
        CellDots d;
        for (int y = 0; y < 16; ++y) d[y] = uint8_t(g[y] >> 8);
        return d;
    };
    auto right = [](const pc98::CharacterGenerator::Glyph& g) {
        CellDots d;
        for (int y = 0; y < 16; ++y) d[y] = uint8_t(g[y]);
        return d;
    };
    const auto& kanji = cg.glyph(0x1967);
    struct Case {
        const char* name;
        uint8_t byte0, byte1;
        CellDots expected;
    };
    const Case cases[] = {
        {"ANK", 'A', 0x00, left(cg.ank('A'))},
        {"ANK katakana", 0xB1, 0x00, left(cg.ank(0xB1))},
        {"blank", 0x00, 0x00, CellDots{}},
        {"kanji left", 0x19, 0x67, left(kanji)},
        {"kanji right", 0x99, 0x67, right(kanji)},
        {"half-width row 29h", 0x09, 0x41, left(cg.ank('A'))},
        {"half-width row 2Ah", 0x0A, 0x31, left(cg.ank(0xB1))},
        {"half-width, right flag", 0x89, 0x41, left(cg.ank('A'))},
        {"user glyph in one cell", 0x57, 0x21, left(diagonal())},
        {"no JIS row", 0x00, 0x41, left(pc98::CharacterGenerator::box(false))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pc98::cellGlyph(cg, c.byte0, c.byte1), c.expected);
        put(0, c.byte0, c.byte1, 0xE1);
        pc98::compose(*machine, picture);
        EXPECT_EQ(dotsOf(0, kWhite), c.expected);
    }
    EXPECT_NE(left(kanji), CellDots{});
    EXPECT_NE(right(kanji), CellDots{});
}

TEST(Blink, HiddenOnePhaseInFour) {
    for (uint64_t frame : {0, 31, 32, 95, 128, 223})
        EXPECT_FALSE(pc98::blinkHidden(frame)) << frame;
    for (uint64_t frame : {96, 127, 224, 255}) EXPECT_TRUE(pc98::blinkHidden(frame)) << frame;
}

}  // namespace
