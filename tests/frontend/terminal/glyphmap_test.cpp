// The terminal's cells in symbols mode: each character from the program's read-back, every
// cell code safe, the graphics alone under the text.
#include "frontend/terminal/glyphmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/terminal/termscreen.h"
#include "support/fixture.h"
#include "textscreen/output.h"

namespace {

using frontend::terminalText;
using frontend::textColumns;
using testing_support::MachineTest;

class TerminalCellsTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        for (int i = 0; i < 2000; ++i) {
            machine->textCodes()[2 * i] = ' ';
            machine->textCodes()[2 * i + 1] = 0;
            machine->textAttributes()[2 * i] = 0xE1;  // white, shown
        }
        // The program's own glyphs, defined as it does at its start: here all dots lit.
        pc98::CharacterGenerator::Glyph lit;
        lit.fill(0xFFFF);
        for (int row : {0x76, 0x77})
            for (int cell = 0x20; cell <= 0x7E; ++cell)
                machine->cg().define(uint16_t(row << 8 | cell), lit);
    }
    void put(int index, uint8_t b0, uint8_t b1) {
        machine->textCodes()[2 * index] = b0;
        machine->textCodes()[2 * index + 1] = b1;
    }
    // The characters of the first cells of row 0, as the terminal is to show them.
    std::string row0(frontend::SymbolScreen& screen, int cells) {
        std::string text;
        const auto& frame = screen.cells(*machine, false, true);
        for (int i = 0; i < cells; ++i) text += frame[i].text;
        return text;
    }
};

// What .txt reads, the terminal shows: the program's own digit sets, letters, triangle and
// blank as those characters; JIS characters as themselves; a two-cell glyph without a
// character as 〓; a character a terminal gives one column padded to the two it stands in.
TEST_F(TerminalCellsTest, CellsReadAsTheProgramReadsThemBack) {
    struct Case {
        uint8_t b0, b1;
        bool pair;
        std::string text;
    };
    const std::vector<Case> cases{
        {0x56, 0x63, false, "3"}, {0x56, 0x6D, false, "3"}, {0x56, 0x77, false, "3"},
        {0x57, 0x41, false, "A"}, {0x56, 0x7E, false, "-"}, {0x10, 0x21, true, "亜"},
        {0x04, 0x22, true, "あ"}, {0x56, 0x21, true, "〓"}, {0x08, 0x21, true, "─ "},
        {0x56, 0x30, false, "?"}, {0xB1, 0x00, false, "ｱ"}, {0x01, 0x00, false, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        put(0, c.b0, c.b1);
        put(1, c.pair ? uint8_t(c.b0 | 0x80) : ' ', c.pair ? c.b1 : 0);
        frontend::SymbolScreen screen(ReadCells, true);
        EXPECT_EQ(row0(screen, c.pair ? 1 : 2), c.pair ? c.text : c.text + " ");
    }
    EXPECT_EQ(textColumns("亜"), 2);
    EXPECT_EQ(textColumns("a▏"), 2);
    EXPECT_EQ(textColumns("\x01"), 0);
}

// Every one of the 65536 codes, alone in its cell and as a two-cell pair, under every kind
// of attribute (shown, blink, reverse, underline, vertical line, all colours): each row adds
// up to exactly 80 terminal columns of printable text.
TEST_F(TerminalCellsTest, EveryCodeInEveryAttributeFillsItsColumns) {
    frontend::SymbolScreen screen(ReadCells, false);
    machine->out(0x68, 0x00);  // vertical line mode on
    for (bool paired : {false, true}) {
        for (int kinds = 0; kinds < 32; ++kinds) {
            for (int first = 0; first < 0x10000; first += paired ? 1000 : 2000) {
                for (int i = 0; i < 2000; ++i) {
                    const int code = first + (paired ? i / 2 : i);
                    const uint8_t b0 = uint8_t(code >> 8), b1 = uint8_t(code);
                    const bool right = paired && i % 2 == 1;
                    put(i, right ? uint8_t(b0 | 0x80) : b0, b1);
                    machine->textAttributes()[2 * i] = uint8_t(kinds | (i % 8) << 5);
                }
                const auto& frame = screen.cells(*machine, kinds & 2, false);
                for (int row = 0; row < 25; ++row) {
                    int columns = 0;
                    for (int i = 80 * row; i < 80 * row + 80; ++i) {
                        if (frame[i].continuation) continue;
                        const int width = textColumns(frame[i].text);
                        ASSERT_GT(width, 0) << "code " << first << " cell " << i;
                        columns += width;
                    }
                    ASSERT_EQ(columns, 80) << "codes from " << first << ", row " << row;
                }
            }
        }
    }
}

// The graphics under the text come from the graphics planes alone: a cell whose text went
// blank shows what a fresh start shows there, and with the graphics off that is black.
TEST_F(TerminalCellsTest, TextLeavesNoTraceInTheGraphics) {
    frontend::SymbolScreen screen(ReadCells, true);
    for (int i = 0; i < 2000; ++i) put(i, 0x08, 0x2C);  // box pieces everywhere
    screen.cells(*machine, false, true);
    for (int i = 0; i < 2000; ++i) put(i, ' ', 0);
    const auto later = screen.cells(*machine, false, false);
    frontend::SymbolScreen fresh(ReadCells, true);
    EXPECT_EQ(later, fresh.cells(*machine, false, true));
    for (const auto& cell : later) {
        EXPECT_EQ(cell.bg, 0u);
        EXPECT_TRUE(cell.text == " " || cell.fg == 0u) << cell.text;
    }
}

}  // namespace
