// Text output: attribute bytes, Shift-JIS cells, glyph substitution, write position,
// padding, scrolling at the bottom, screen clearing and reading cells back.
#include <string>
#include <vector>

#include "screen.h"

namespace {

// Prints through the text output functions and checks what arrives in text memory. The first two
// tests check plain conversions: attribute codes to bytes, and Shift-JIS to JIS and back. The
// others run on the fixture, where they set a style, attribute, pad width or bottom limit, choose
// a position with Locate, print, and then read cells, attributes and the write position directly.
// Glyph style and position carry over from one print to the next, so table-driven tests set them
// again for each case.
TEST(AttributeByte, ConvertsDecimalCodes) {
    struct Case {
        AttributeCode code;
        // In this table the units digit fills the top three bits and bit 0 is set, so 7 gives 7 *
        // 32 + 1 = E1h. A 10 adds 4, a 100 adds 2, a 1000 adds 8 and a 2000 adds 10h: 2002 is 2 *
        // 32 + 1 + 16 = 51h. 4000 leaves bit 0 clear and gives 00h.
        uint8_t byte;
    } cases[] = {{1007, 0xE9}, {2002, 0x51}, {4000, 0x00}, {105, 0xA3},  {16, 0xC5},
                 {7, 0xE1},    {0, 0x01},    {15, 0xA5},   {1004, 0x89}, {106, 0xC3}};
    for (const Case& c : cases) EXPECT_EQ(AttributeByte(c.code), c.byte) << c.code;
}

// The pairs sit where the mapping turns. A second byte of 9Fh starts the next JIS row (88h 9Fh is
// 30h 21h), lead bytes jump from 9Fh to E0h while JIS goes from 5Eh to 5Fh, and 7Fh is left out as
// a second byte, so 80h gives 60h.
TEST(ShiftJis, ConvertsToJisAndBack) {
    struct Case {
        uint8_t s1, s2, j1, j2;
    } cases[] = {
        {0x8D, 0x87, 0x39, 0x67},  // 合
        {0x85, 0x40, 0x29, 0x21},  // first of the half-width forms
        {0x81, 0x40, 0x21, 0x21},  // full-width blank
        {0x88, 0x9F, 0x30, 0x21},  // 亜
        {0x9F, 0xFC, 0x5E, 0x7E}, {0xE0, 0x40, 0x5F, 0x21},
        {0xEB, 0x9F, 0x76, 0x21},  // the first weekday glyph
        {0xEC, 0x40, 0x77, 0x21},  // own-font "!"
        {0xEC, 0x80, 0x77, 0x60},
    };
    for (const Case& c : cases) {
        uint8_t j1, j2, s1, s2;
        ShiftJisToJis(c.s1, c.s2, j1, j2);
        EXPECT_EQ(j1, c.j1) << int(c.s1) << " " << int(c.s2);
        EXPECT_EQ(j2, c.j2) << int(c.s1) << " " << int(c.s2);
        JisToShiftJis(c.j1, c.j2, s1, s2);
        EXPECT_EQ(s1, c.s1) << int(c.j1) << " " << int(c.j2);
        EXPECT_EQ(s2, c.s2) << int(c.j1) << " " << int(c.j2);
    }
}

using Output = TextScreenTest;

// A style decides per kind of character: style 5 replaces digits but leaves letters, and style 20
// leaves the minus sign that style 19 replaces. Some styles shift the code, as 18h does with 'A',
// 41h + 30h = 71h; style 20h turns B1h into 0Ah 31h.
TEST_F(Output, SubstitutesSingleBytesByGlyphStyle) {
    struct Case {
        int style;
        bool plain;
        std::string text;
        std::vector<Cell> cells;
    } cases[] = {
        {146, false, "12-3", {{0x57, 0x31}, {0x57, 0x32}, {0x56, 0x7E}, {0x57, 0x33}}},
        {146, true, "12-3", {{0x31, 0}, {0x32, 0}, {0x2D, 0}, {0x33, 0}}},
        {19, false, "7-", {{0x56, 0x67}, {0x57, 0x2D}}},
        {20, false, "7-", {{0x56, 0x71}, {0x2D, 0}}},
        {21, false, "7-A", {{0x56, 0x7B}, {0x2D, 0}, {0x57, 0x41}}},
        {5, false, "0A", {{0x56, 0x74}, {0x41, 0}}},
        {146, false, " ", {{0x56, 0x20}}},
        {0, false, " 7-", {{0x20, 0}, {0x37, 0}, {0x2D, 0}}},
        {0x09, false, "4A", {{0x09, 0x34}, {0x09, 0x41}}},
        {0x18, false, "A~", {{0x56, 0x71}, {0x56, 0xAE}}},
        {0x20, false, "\xB1", {{0x0A, 0x31}}},
        {0x02, false, "\xB1", {{0xB1, 0}}},
        {0x02, false, "\x07", {{0x07, 0}}},
    };
    for (const Case& c : cases) {
        ClearScreen(1);
        SetGlyphStyle(int16_t(c.style));
        Locate(3, 2);
        // PrintPlain ignores the glyph style without resetting it; PrintText applies it.
        c.plain ? PrintPlain(c.text) : PrintText(c.text);
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(cell(3 + int(i), 2), c.cells[i])
                << "style " << c.style << " " << c.text << " cell " << i;
        // Substituted or not, a single byte takes one cell.
        EXPECT_EQ(WriteColumn(), 3 + int(c.cells.size())) << c.text;
    }
}

TEST_F(Output, SwitchingSubstitutionOffForGoodWritesPlainCells) {
    SetGlyphStyle(146);
    // The switch overrides the style but keeps it: once it is on again, style 146 works without
    // another SetGlyphStyle.
    SetSubstitution(false);
    PrintText("1 ");
    EXPECT_EQ(cell(0, 0), Cell(0x31, 0));
    EXPECT_EQ(cell(1, 0), Cell(0x20, 0));
    SetSubstitution(true);
    PrintText("1");
    EXPECT_EQ(cell(2, 0), Cell(0x57, 0x31));
}

TEST_F(Output, WritesDoubleByteCharacters) {
    Locate(10, 5);
    SetPrintAttribute(6);
    PrintText("\x8D\x87\x85\x40Z");
    EXPECT_EQ(cell(10, 5), Cell(0x19, 0x67));
    // The left half holds the JIS code with 20h taken off its first byte (39h 67h becomes 19h
    // 67h); the right half repeats it with bit 7 set in byte 0.
    EXPECT_EQ(cell(11, 5), Cell(0x99, 0x67));
    EXPECT_EQ(cell(12, 5), Cell(0x09, 0x21));  // one cell for the half-width form
    EXPECT_EQ(cell(13, 5), Cell('Z', 0));
    for (int x = 10; x <= 13; ++x) EXPECT_EQ(attr(x, 5), 0xC1) << x;
    EXPECT_EQ(WriteColumn(), 14);
    // A character that starts in column 79 goes on in column 0 of the next row; a lead
    // byte at the end is a single byte.
    Locate(79, 5);
    PrintText(pc98::sjis("合") + "\x8D");
    EXPECT_EQ(cell(79, 5), Cell(0x19, 0x67));
    EXPECT_EQ(cell(0, 6), Cell(0x99, 0x67));
    EXPECT_EQ(cell(1, 6), Cell(0x8D, 0));
}

TEST_F(Output, ControlBytesAreYellowOnlyWhenAttributesApply) {
    ClearScreen(1);
    SetPrintAttribute(5);
    // The literal is split because "\x07a" would be read as one hex escape.
    PrintText(
        "\x07"
        "a");
    EXPECT_EQ(cell(0, 0), Cell(0x07, 0));
    EXPECT_EQ(attr(0, 0), 0xC1);
    EXPECT_EQ(attr(1, 0), 0xA1);
    // With -1 the cell's attribute stays, so the control byte keeps the E1h left by ClearScreen
    // instead of turning C1h.
    SetPrintAttribute(-1);
    Locate(0, 1);
    PrintText("\x07");
    EXPECT_EQ(cell(0, 1), Cell(0x07, 0));
    EXPECT_EQ(attr(0, 1), 0xE1);
    // Built by count, since a literal "\0" would convert to an empty string. A NUL is stored as a
    // blank.
    PrintText(std::string(1, '\0'));
    EXPECT_EQ(cell(1, 1), Cell(0x20, 0));
}

// Blanks fill what the text leaves of the field, counted in cells. They take the print attribute,
// but with -1 they become E1h, whereas printed characters would keep the attribute already there.
TEST_F(Output, PadsTheFieldWithoutMovingThePosition) {
    struct Case {
        AttributeCode code;
        std::string text;
        int pad, firstBlank, blankAttr, column;
    } cases[] = {
        {-1, "", 5, 20, 0xE1, 20},
        {5, "ab", 5, 22, 0xA1, 22},
        {-1, "\x8D\x87", 5, 22, 0xE1, 22},  // the double-byte character counts 2
        {7, "abcdef", 5, 26, -1, 26},       // longer than the field: no blanks
    };
    for (const Case& c : cases) {
        ClearScreen(1);
        for (int x = 20; x < 30; ++x) setCell(x, 3, 'x', 0, 0x41);
        SetPrintAttribute(c.code);
        SetPadWidth(int16_t(c.pad));
        Locate(20, 3);
        PrintText(c.text);
        // For "ab" in a field of 5 this is 20 + 5 - 22 = 3 blanks, in columns 22 to 24. The 'x'
        // right after them must survive.
        int blanks = c.blankAttr < 0 ? 0 : 20 + c.pad - c.firstBlank;
        for (int x = c.firstBlank; x < c.firstBlank + blanks; ++x) {
            EXPECT_EQ(cell(x, 3), Cell(0x20, 0)) << c.text << " " << x;
            EXPECT_EQ(attr(x, 3), c.blankAttr) << c.text << " " << x;
        }
        EXPECT_EQ(cell(c.firstBlank + blanks, 3), Cell('x', 0)) << c.text;
        EXPECT_EQ(WriteColumn(), c.column) << c.text;
        EXPECT_EQ(WriteRow(), 3);
        // The pad width lives for one write only.
        setCell(20, 4, 'x', 0, 0x41);
        Locate(20, 4);
        PrintText("");
        EXPECT_EQ(cell(20, 4), Cell('x', 0)) << c.text;
        EXPECT_EQ(attr(20, 4), 0x41);
    }
}

// After the text, -2 goes back to the starting column one row down, but not below row 24, and -3
// returns to the starting position. Like -1, both leave the attributes of the cells alone.
TEST_F(Output, CodesMinusTwoAndThreeMoveThePositionTheirWay) {
    struct Case {
        AttributeCode code;
        int row, expectColumn, expectRow;
    } cases[] = {
        {-2, 10, 4, 11}, {-2, 24, 4, 24}, {-3, 10, 4, 10}, {-1, 10, 7, 10}, {7, 24, 7, 24},
    };
    for (const Case& c : cases) {
        ClearScreen(1);
        for (int x = 4; x < 7; ++x) setCell(x, c.row, 0, 0, 0x45);
        SetPrintAttribute(c.code);
        Locate(4, int16_t(c.row));
        PrintText("abc");
        EXPECT_EQ(WriteColumn(), c.expectColumn) << c.code;
        EXPECT_EQ(WriteRow(), c.expectRow) << c.code;
        EXPECT_EQ(cell(6, c.row), Cell('c', 0));
        EXPECT_EQ(attr(6, c.row), c.code == 7 ? 0xE1 : 0x45) << c.code;
    }
}

// Filling row 24 leaves the position at column 0 of row 25, one past the screen, and nothing
// scrolls yet. The next character scrolls first and then lands in row 24, so a full last line
// stays visible until more text comes.
TEST_F(Output, AFullLastRowScrollsOnlyWithTheNextWrite) {
    ClearScreen(1);
    Locate(0, 0);
    PrintText("top");
    Locate(0, 23);
    PrintText("row 23");
    Locate(0, 24);
    std::string line(80, 'z');
    PrintText(line);
    EXPECT_EQ(WriteColumn(), 0);
    EXPECT_EQ(WriteRow(), 25);
    EXPECT_EQ(cell(0, 0), Cell('t', 0));
    EXPECT_EQ(cell(79, 24), Cell('z', 0));

    setCell(5, 24, 'z', 0, 0xE5);  // reverse: blanked in the vacated row
    PrintText("X");
    EXPECT_EQ(cell(0, 0), Cell(0x20, 0));  // row 1 moved up
    EXPECT_EQ(cell(0, 22), Cell('r', 0));
    EXPECT_EQ(cell(0, 23), Cell('z', 0));
    EXPECT_EQ(attr(5, 23), 0xE5);
    EXPECT_EQ(cell(0, 24), Cell('X', 0));
    // Vacated cells get code 0, not 20h. Their attributes stay in place, except that a reverse one
    // becomes 00h.
    EXPECT_EQ(cell(1, 24), Cell(0, 0));
    EXPECT_EQ(attr(5, 24), 0x00);
    EXPECT_EQ(attr(6, 24), 0xE1);
    EXPECT_EQ(WriteColumn(), 1);
    EXPECT_EQ(WriteRow(), 24);
}

// The scroll falls between the halves: the left one, written at the bottom right, moves up to row
// 23 before the right one is written in column 0 of row 24.
TEST_F(Output, ADoubleByteCharacterEndingTheScreenScrollsBeforeItsRightHalf) {
    ClearScreen(1);
    Locate(79, 24);
    PrintText("\x8D\x87");
    EXPECT_EQ(cell(79, 23), Cell(0x19, 0x67));
    EXPECT_EQ(cell(0, 24), Cell(0x99, 0x67));
    EXPECT_EQ(WriteColumn(), 1);
    EXPECT_EQ(WriteRow(), 24);
}

// 'a' and 'b' fill the end of row 20, so 'c' scrolls rows 0 to 20: "one" moves from row 1 to row
// 0, while "below" in row 22 stays.
TEST_F(Output, ABottomLimitScrollsOnlyTheRowsAboveIt) {
    ClearScreen(1);
    Locate(0, 1);
    PrintText("one");
    Locate(0, 22);
    PrintText("below");
    SetBottomLimit(20);
    Locate(78, 20);
    PrintText("abc");
    EXPECT_EQ(cell(0, 0), Cell('o', 0));
    EXPECT_EQ(cell(78, 19), Cell('a', 0));
    EXPECT_EQ(cell(0, 20), Cell('c', 0));
    EXPECT_EQ(cell(0, 22), Cell('b', 0));
}

TEST_F(Output, ClearsTextAndGraphicsByMode) {
    auto fill = [&] {
        for (int page = 0; page < 2; ++page)
            for (int p = 0; p < 4; ++p) machine->memory().plane(page, p)[100] = 0x5A;
        setCell(3, 3, 'q', 0, 0x41);
    };
    struct Case {
        int16_t mode;
        bool text;
        // Modes 11 to 18 clear planes of page 0 only, with mode - 10 as the plane mask: 13 gives
        // 3, so planes 0 and 1 go and 0Ch remains.
        int page0Planes, page1Planes;  // bits: planes left untouched
    } cases[] = {
        {1, true, 0xF, 0xF},      {3, true, 0, 0},       {2, false, 0, 0},
        {11, false, 0xE, 0xF},    {13, false, 0xC, 0xF}, {18, false, 0x7, 0xF},
        {0x0101, true, 0xF, 0xF},
    };
    for (const Case& c : cases) {
        fill();
        Locate(5, 5);
        ClearScreen(c.mode);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(machine->memory().plane(0, p)[100], (c.page0Planes >> p & 1) ? 0x5A : 0)
                << c.mode;
            EXPECT_EQ(machine->memory().plane(1, p)[100], (c.page1Planes >> p & 1) ? 0x5A : 0)
                << c.mode;
        }
        EXPECT_EQ(machine->display().io.drawPage, 0);
        EXPECT_EQ(cell(3, 3), c.text ? Cell(0x20, 0) : Cell('q', 0)) << c.mode;
        EXPECT_EQ(attr(3, 3), c.text ? 0xE1 : 0x41) << c.mode;
        // Mode 2 also sends the position home although it leaves the text; the plane modes keep
        // it.
        EXPECT_EQ(WriteColumn(), c.mode < 10 || c.mode == 0x0101 ? 0 : 5) << c.mode;
    }
    // Cell 1999 is the last one, 80 * 24 + 79. Clearing sets the second byte of its attribute word
    // too.
    EXPECT_EQ(machine->memory().textAttributes()[2 * 1999 + 1], 0xFF);
    ClearScreen(30);
    EXPECT_FALSE(machine->display().io.graphicsOn);
    ClearScreen(31);
    EXPECT_TRUE(machine->display().io.graphicsOn);
}

TEST_F(Output, FillsAttributesAndReadsCodesBack) {
    ClearScreen(1);
    setCell(10, 10, 'k', 0, 0xE1);
    // Both corners are inside the rectangle, and only attributes change.
    FillAttributes(10, 10, 12, 11, 16);
    for (int y = 10; y <= 11; ++y)
        for (int x = 10; x <= 12; ++x) EXPECT_EQ(attr(x, y), 0xC5);
    EXPECT_EQ(attr(13, 10), 0xE1);
    EXPECT_EQ(attr(10, 12), 0xE1);
    EXPECT_EQ(cell(10, 10), Cell('k', 0));
    for (AttributeCode code : {16, 1007, 2002, 4000, 105, 7, 0, 3114}) {
        FillAttributes(0, 0, 0, 0, code);
        EXPECT_EQ(CellAttributeCode(0, 0), code);
    }
    // Row 10, columns 11 to 12 inclusive.
    WhitenRow(10, 11, 12);
    EXPECT_EQ(attr(10, 10), 0xC5);
    EXPECT_EQ(attr(11, 10), 0xE1);
    EXPECT_EQ(attr(12, 10), 0xE1);
    EXPECT_EQ(attr(11, 11), 0xC5);
    SetPrintAttribute(105);
    EXPECT_EQ(PrintAttribute(), 105);
}

TEST_F(Output, ReadsCellsBackToShiftJis) {
    ClearScreen(1);
    SetGlyphStyle(146);
    PrintText("12-3 AB");
    SetGlyphStyle(19);
    PrintText("45");
    SetGlyphStyle(20);
    PrintText("6");
    SetGlyphStyle(21);
    PrintText("7");
    SetGlyphStyle(0);
    PrintText(
        "\x8D\x87"
        "\xEB\xA6"
        "\x85\x40"
        "\xB1"
        "\x07");
    // These 19 cells give 20 bytes: both double-byte characters fill two cells each, but the
    // half-width form has one cell and still reads back as two bytes. Substituted digits, letters,
    // minus and blank return as plain characters in each style used here.
    EXPECT_EQ(ReadCells(0, 0, 19), "12-3 AB4567\x8D\x87\xEB\xA6\x85\x40\xB1\x07 ");
    // A half whose other half lies outside the cells read is a blank; a one-cell
    // user-defined character other than the letters and digits keeps its code.
    EXPECT_EQ(ReadCells(11, 0, 1), " ");
    EXPECT_EQ(ReadCells(12, 0, 1), " ");
    setCell(30, 0, 0x56, 0x28, 0xE1);
    EXPECT_EQ(ReadCells(30, 0, 1), "\xEB\xA6");
    setCell(31, 0, 0, 0, 0xE1);  // left blank by scrolling
    EXPECT_EQ(ReadCells(31, 0, 1), " ");
    EXPECT_EQ(ReadCells(79, 24, 1), " ");
    // The count is cut at the end of the row.
    EXPECT_EQ(ReadCells(0, 1, 200).size(), 80u);
}

}  // namespace
