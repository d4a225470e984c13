// The user-defined characters (their drawings and the swap through the character
// generator) and the palette.
#include <array>
#include <vector>

#include "pc98/cg.h"
#include "screen.h"

namespace {

using Glyph = pc98::CharacterGenerator::Glyph;

// The drawing of table record `i` as the character generator holds glyphs.
Glyph RecordGlyph(const uint8_t* table, int i) {
    // A record is 34 bytes: a two-byte code, then 16 dot rows of two bytes, left half first. Row
    // bytes 0x12, 0x34 become 0x1234, with bit 15 as the leftmost dot.
    const uint8_t* record = table + 34 * i;
    Glyph g{};
    for (int r = 0; r < 16; ++r) g[r] = uint16_t(record[2 + 2 * r] << 8 | record[3 + 2 * r]);
    return g;
}

// The code is stored low byte first, unlike the dot rows: bytes 0x20, 0x76 read as 0x7620.
uint16_t RecordCode(const uint8_t* table, int i) {
    return uint16_t(table[34 * i] | table[34 * i + 1] << 8);
}

// Gives 95 codes from 7620h and 94 from 7721h, 189 in all, in the order of the table's records, so
// a position in this list is also a record index.
std::vector<uint16_t> AllCodes() {
    std::vector<uint16_t> codes;
    for (uint16_t c = 0x7620; c <= 0x767E; ++c) codes.push_back(c);
    for (uint16_t c = 0x7721; c <= 0x777E; ++c) codes.push_back(c);
    return codes;
}

class Glyphs : public TextScreenTest {
  protected:
    // The generator is addressed by the JIS code less 2000h: 7650h is looked up as 5650h.
    const Glyph& inGenerator(uint16_t jis) {
        return machine->display().cg().glyph(uint16_t(jis - 0x2000));
    }
    // Whether the generator holds the program's drawings for every code.
    bool holdsDrawings(const std::vector<Glyph>& drawings) {
        // The i-th drawing belongs to the i-th code, so the caller must pass all 189 in table
        // order.
        std::vector<uint16_t> codes = AllCodes();
        for (size_t i = 0; i < codes.size(); ++i)
            if (inGenerator(codes[i]) != drawings[i]) return false;
        return true;
    }
    // This is not simply the opposite of holdsDrawings: after a partial swap both can be false,
    // which is why the load test checks the two.
    bool holdsBlanks() {
        for (uint16_t c : AllCodes())
            if (inGenerator(c) != Glyph{}) return false;
        return true;
    }
};

TEST_F(Glyphs, TableHoldsTheCodesInOrderWithAnEndWord) {
    std::vector<uint16_t> codes = AllCodes();
    ASSERT_EQ(GlyphCount(), 189);
    for (int i = 0; i < 189; ++i) EXPECT_EQ(RecordCode(GlyphTable(), i), codes[size_t(i)]);
    // Index 189 is one past the last record; only its code word is read here, and zero marks the
    // end.
    EXPECT_EQ(RecordCode(GlyphTable(), 189), 0);
}

TEST_F(Glyphs, DrawingsKeepToTheirPlaces) {
    const uint8_t* table = GlyphTable();
    EXPECT_EQ(RecordGlyph(table, 0), Glyph{}) << "7620h is blank";
    struct Range {
        uint16_t first, last;
        int top, bottom;  // the rows the pictures use, -1 for any
    } ranges[] = {
        {0x7660, 0x7669, 2, 14},   // large digits
        {0x766A, 0x7673, 5, 13},   // small low digits
        {0x7674, 0x767D, 3, 13},   // small digits
        {0x767E, 0x767E, 4, 11},   // filled triangle
        {0x7721, 0x777E, -1, -1},  // bold font
    };
    for (const Range& r : ranges)
        for (uint16_t code = r.first; code <= r.last; ++code) {
            // The second run follows the 95 records of the first: 7721h is record 95 and 777Eh is
            // 95 + 93 = 188.
            int i = code < 0x7700 ? code - 0x7620 : 95 + code - 0x7721;
            Glyph g = RecordGlyph(table, i);
            // If no row is lit these start values stay, and the check 16 <= -1 below reports the
            // glyph as empty.
            int top = 16, bottom = -1;
            for (int row = 0; row < 16; ++row) {
                // Both halves of a row must carry the same eight dots: 0x3C3C passes, 0x3C00 does
                // not.
                EXPECT_EQ(g[row] >> 8, g[row] & 0xFF) << std::hex << code << " row " << row;
                if (g[row]) top = std::min(top, row), bottom = std::max(bottom, row);
            }
            EXPECT_LE(top, bottom) << std::hex << code << " is empty";
            if (r.top >= 0) {
                EXPECT_EQ(top, r.top) << std::hex << code;
                EXPECT_EQ(bottom, r.bottom) << std::hex << code;
            }
        }
    // The key caps are dark faces with their label cut out: mostly lit, with unlit dots
    // inside the face.
    for (uint16_t code = 0x7628; code <= 0x764D; ++code) {
        Glyph g = RecordGlyph(table, code - 0x7620);
        int lit = 0, holes = 0;
        // Leaves out the outer rows and columns, so 12 * 14 = 168 dots are counted.
        for (int row = 2; row < 14; ++row)
            for (int x = 1; x < 15; ++x) {
                bool on = g[row] & (0x8000 >> x);
                lit += on;
                holes += !on;
            }
        // The division is in whole numbers: 68 lit and 100 unlit dots pass (68 > 66), while 67 and
        // 101 fail (67 > 67).
        EXPECT_GT(lit, 2 * holes / 3) << std::hex << code;
        EXPECT_GT(holes, 4) << std::hex << code;
    }
}

TEST_F(Glyphs, LoadingSwapsWithTheMachinesPatternsOnce) {
    std::vector<Glyph> drawings;
    // The drawings are copied before the first load, because loading exchanges the table's
    // contents with the generator's.
    for (int i = 0; i < 189; ++i) drawings.push_back(RecordGlyph(GlyphTable(), i));
    ASSERT_TRUE(holdsBlanks());

    // Each mode is also given twice running: a repeated load must change nothing, since a second
    // exchange would put the blanks back into the generator.
    struct Step {
        int16_t mode;
        int loaded;
        bool generatorHoldsDrawings;
    } steps[] = {{1, 1, true},  {1, 1, true}, {0, 0, false},
                 {0, 0, false}, {1, 1, true}, {0, 0, false}};
    for (const Step& s : steps) {
        LoadUserGlyphs(s.mode);
        EXPECT_EQ(UserGlyphsLoaded(), s.loaded) << s.mode;
        EXPECT_EQ(holdsDrawings(drawings), s.generatorHoldsDrawings) << s.mode;
        EXPECT_EQ(holdsBlanks(), !s.generatorHoldsDrawings) << s.mode;
        // The table holds what the generator does not.
        EXPECT_EQ(RecordGlyph(GlyphTable(), 40) == drawings[40], !s.generatorHoldsDrawings);
        EXPECT_FALSE(machine->display().io.cgDotAccess);
    }
    // The machine's own patterns go back as they were, whatever they are.
    Glyph own{};
    // A pattern that is neither blank nor a drawing shows that unloading returns what was saved
    // rather than clearing the glyph.
    own.fill(0x1234);
    machine->display().cg().define(0x7650, own);
    LoadUserGlyphs(1);
    // Code 7650h is record 30h, counted from 7620h.
    EXPECT_EQ(inGenerator(0x7650), drawings[0x30]);
    LoadUserGlyphs(0);
    EXPECT_EQ(inGenerator(0x7650), own);
}

TEST_F(Glyphs, SolidBlocksLeaveTheLoadStateAlone) {
    // Mode 2 overwrites the generator's glyphs, even the blank 7620h, yet does not count as a
    // load.
    LoadUserGlyphs(2);
    Glyph solid;
    solid.fill(0xFFFF);
    for (uint16_t c : AllCodes()) EXPECT_EQ(inGenerator(c), solid) << std::hex << c;
    EXPECT_EQ(UserGlyphsLoaded(), 0);
    EXPECT_FALSE(machine->display().io.cgDotAccess);
}

TEST_F(Glyphs, LoadedGlyphsShowInTextCells) {
    // Record 48h is code 7668h, the large digit 8. The cell below holds it as 5668h, the number
    // the generator uses too.
    Glyph eight = RecordGlyph(GlyphTable(), 0x48);
    LoadUserGlyphs(1);
    SetGlyphStyle(19);
    PrintText("8");
    EXPECT_EQ(cell(0, 0), Cell(0x56, 0x68));
    EXPECT_EQ(machine->display().cg().glyph(0x5668), eight);
}

using Palette = TextScreenTest;

TEST_F(Palette, SetsEntriesByValueOrColourNumber) {
    // Entry 103 reaches index 3 just as entry 4 reaches index 4. The value 3003 is 0xBBB and is
    // taken as the colour itself, while a small value is a colour number: 6 gives 0xFF0.
    struct Case {
        int16_t entry, value, result;
        int index;
        uint16_t rgb;
    } cases[] = {
        {103, 3003, 3003, 3, 0xBBB},    {4, 6, 0xFF0, 4, 0xFF0},   {100, 0x123, 0x123, 0, 0x123},
        {115, 0xF0F, 0xF0F, 15, 0xF0F}, {9, 16, 0x444, 9, 0x444},  {2, 30, 0x555, 2, 0x555},
        {1, 100, 0x000, 1, 0x000},      {1, 174, 0xFFF, 1, 0xFFF}, {5, 131, 0x448, 5, 0x448},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetPalette(c.entry, c.value), c.result) << c.entry << " " << c.value;
        EXPECT_EQ(machine->display().paletteRgb(c.index), c.rgb) << c.entry << " " << c.value;
    }
}

TEST_F(Palette, FadesStepByStep) {
    // Only the end colour is checked, once rising from black and once falling to it, so a fade
    // must land exactly on its target.
    FadePalette(6, 0x000, 0xF8F);
    EXPECT_EQ(machine->display().paletteRgb(6), 0xF8F);
    FadePalette(6, 0xFFF, 0x000);
    EXPECT_EQ(machine->display().paletteRgb(6), 0x000);
    // Entry 6 was just left black, so its 0xFF0 below has to come from FadeIn.
    FadeIn();
    const uint16_t standard[16] = {0x000, 0x00F, 0xF00, 0xF0F, 0x0F0, 0x0FF, 0xFF0, 0xFFF,
                                   0x666, 0x008, 0x800, 0x808, 0x080, 0x088, 0x880, 0x888};
    for (int e = 0; e < 16; ++e) EXPECT_EQ(machine->display().paletteRgb(e), standard[e]) << e;
    EXPECT_TRUE(WaitVerticalRetrace());
}

TEST_F(Palette, SwapsColourBitsAndBuildsFillPatterns) {
    // Bits 1 and 2 change places and the others stay: 2 becomes 4, 3 becomes 5, and 10 (1010b)
    // becomes 12 (1100b).
    const int16_t swapped[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int16_t c = 0; c < 8; ++c) EXPECT_EQ(SwapColourBits(c), swapped[c]);
    EXPECT_EQ(SwapColourBits(10), 12);
    // The 40 bytes are ten groups of four that alternate between 0xAA and its complement 0x55.
    // Byte 32 starts group 8, an even one, so it equals group 0.
    std::string p = FillPattern(3, 10);
    ASSERT_EQ(p.size(), 40u);
    EXPECT_EQ(p.substr(0, 4), std::string(4, char(0xAA)));
    EXPECT_EQ(p.substr(4, 4), std::string(4, char(0x55)));
    EXPECT_EQ(p.substr(32, 4), p.substr(0, 4));
    EXPECT_EQ(FillPattern(0, 0), "");
}

}  // namespace
