// The terminal's cells in symbols mode: each character from the program's read-back, every
// cell code safe, the graphics alone under the text, the colours the window shows, blinking.
#include "frontend/terminal/glyphmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/terminal/termscreen.h"
#include "pc98/composer.h"
#include "support/fixture.h"
#include "textscreen/output.h"

namespace {

using frontend::terminalText;
using frontend::textColumns;
using testing_support::MachineTest;

// What a terminal shows of symbols mode's bytes: each cell's character and its colours as
// its last SGR named them ("2;R;G;B" or "5;N").
struct SymbolTerminal {
    struct Cell {
        std::string text, fg, bg;
        bool operator==(const Cell&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Cell& c) {
            return out << "'" << c.text << "' in " << c.fg << " on " << c.bg;
        }
    };
    std::vector<Cell> cells = std::vector<Cell>(2000);

    // The colours an SGR's parameters set: "38;5;N" or "38;2;R;G;B" in front, 48 behind.
    static void colours(const std::string& params, std::string& fg, std::string& bg) {
        std::vector<std::string> p(1);
        for (char c : params) {
            if (c == ';')
                p.emplace_back();
            else
                p.back().push_back(c);
        }
        for (size_t k = 0; k + 2 < p.size(); ++k) {
            if (p[k] != "38" && p[k] != "48") continue;
            const size_t n = p[k + 1] == "5" ? 2 : 4;
            std::string colour;
            for (size_t j = k + 1; j <= k + n && j < p.size(); ++j)
                colour += (j > k + 1 ? ";" : "") + p[j];
            (p[k] == "38" ? fg : bg) = colour;
            k += n;
        }
    }
    void draw(std::string_view out) {
        int at = 0;
        std::string fg, bg;
        for (size_t i = 0; i < out.size();) {
            if (out[i] == '\x1b') {
                const size_t end = out.find_first_of("HJm", i);
                const std::string params(out.substr(i + 2, end - i - 2));
                if (out[end] == 'H')
                    at = 80 * (std::stoi(params) - 1) +
                         std::stoi(params.substr(params.find(';') + 1)) - 1;
                if (out[end] == 'J') cells.assign(2000, Cell{});
                if (out[end] == 'm') colours(params, fg, bg);
                i = end + 1;
                continue;
            }
            const uint8_t lead = uint8_t(out[i]);
            const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            const std::string character(out.substr(i, n));
            const int columns = textColumns(character);
            for (int k = 0; k < columns && at + k < 2000; ++k)
                cells[size_t(at + k)] = {k ? "" : character, fg, bg};
            at += columns;
            i += n;
        }
    }
};

class TerminalCellsTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine->keepGraphicTexts();  // as the terminal asks
        for (int i = 0; i < 2000; ++i) {
            machine->memory().textCodes()[2 * i] = ' ';
            machine->memory().textCodes()[2 * i + 1] = 0;
            machine->memory().textAttributes()[2 * i] = 0xE1;  // white, shown
        }
        // The program's own glyphs, defined as it does at its start: here all dots lit.
        pc98::CharacterGenerator::Glyph lit;
        lit.fill(0xFFFF);
        for (int row : {0x76, 0x77})
            for (int cell = 0x20; cell <= 0x7E; ++cell)
                machine->display().cg().define(uint16_t(row << 8 | cell), lit);
    }
    void put(int index, uint8_t b0, uint8_t b1) {
        machine->memory().textCodes()[2 * index] = b0;
        machine->memory().textCodes()[2 * index + 1] = b1;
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
    machine->out(pc98::map::kPortModeFlipFlop, 0x00);  // vertical line mode on
    for (bool paired : {false, true}) {
        for (int kinds = 0; kinds < 32; ++kinds) {
            for (int first = 0; first < 0x10000; first += paired ? 1000 : 2000) {
                for (int i = 0; i < 2000; ++i) {
                    const int code = first + (paired ? i / 2 : i);
                    const uint8_t b0 = uint8_t(code >> 8), b1 = uint8_t(code);
                    const bool right = paired && i % 2 == 1;
                    put(i, right ? uint8_t(b0 | 0x80) : b0, b1);
                    machine->memory().textAttributes()[2 * i] = uint8_t(kinds | (i % 8) << 5);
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

// A text the program drew into the graphics reads as text in the cell row of its middle; its
// dots leave the graphics of the row they reach into; a changed dot ends it.
TEST_F(TerminalCellsTest, AGraphicTextReadsAsTextWhileItsDotsStand) {
    pc98::Regs r;
    r.ax = 0x4000;  // graphics display on
    pc98::int18(r);
    for (int i = 0; i < 2000; ++i) put(i, ' ', 0);
    frontend::SymbolScreen screen(ReadCells, true);
    const auto empty = screen.cells(*machine, false, true);
    for (int y = 58; y <= 70; ++y)
        for (int p = 0; p < 3; ++p) machine->memory().plane(0, p)[80 * y + 10] = 0x7E;  // colour 7
    pc98::graphicTextDrawn(80 * 55 + 10, 8, 0xFFF8, 7, "X");  // glyph rows 3..15: 58..70
    const auto frame = screen.cells(*machine, false, true);
    EXPECT_EQ(frame[80 * 4 + 10].text, "X");
    EXPECT_EQ(frame[80 * 4 + 10].fg, pc98::paletteToRgb(machine->display().paletteRgb(7)));
    EXPECT_EQ(frame[80 * 3 + 10], empty[80 * 3 + 10]);
    machine->memory().plane(0, 0)[80 * 60 + 10] = 0;  // a dot of it yellow now: no longer the text
    EXPECT_NE(screen.cells(*machine, false, true)[80 * 4 + 10].text, "X");
}

// Text over the graphics in both colour modes: the text's colour in front and the graphics'
// behind, and the other way round in a reverse cell.
TEST_F(TerminalCellsTest, CellColoursComeTheRightWayRound) {
    machine->out(0xA8, 1);  // entry 1 blue, on every dot
    machine->out(0xAA, 0);
    machine->out(0xAC, 0);
    machine->out(0xAE, 15);
    std::fill_n(machine->memory().plane(0, 0), 32000, 0xFF);
    put(0, 'A', 0);
    put(1, 'A', 0);
    machine->memory().textAttributes()[2] = 0xE5;  // white, reverse
    const struct {
        bool trueColour;
        std::string white, blue;
    } cases[] = {{true, "2;255;255;255", "2;0;0;255"}, {false, "5;231", "5;21"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trueColour);
        frontend::SymbolScreen screen(ReadCells, c.trueColour);
        SymbolTerminal terminal;
        terminal.draw(screen.update(*machine, false, true));
        EXPECT_EQ(terminal.cells[0], (SymbolTerminal::Cell{"A", c.white, c.blue}));
        EXPECT_EQ(terminal.cells[1], (SymbolTerminal::Cell{"A", c.blue, c.white}));
    }
}

// Each text cell in the colours the window shows there: in front the colour of the glyph's
// lit dots, behind that of its clear dots, plain and reverse, over graphics of colours
// between the text's, a colour a cell.
TEST_F(TerminalCellsTest, TextCellsTakeTheColoursTheWindowShows) {
    for (int entry = 0; entry < 16; ++entry) {
        machine->out(0xA8, uint8_t(entry));
        machine->out(0xAA, uint8_t(1 + entry % 14));
        machine->out(0xAC, uint8_t(14 - entry % 13));
        machine->out(0xAE, uint8_t(2 + entry / 2));
    }
    for (int y = 0; y < 400; ++y)
        for (int column = 0; column < 80; ++column)
            for (int plane = 0; plane < 4; ++plane)
                machine->memory().plane(0, plane)[y * 80 + column] =
                    (column + 3 * (y / 16)) >> plane & 1 ? 0xFF : 0;
    for (int i = 0; i < 2000; ++i) {
        put(i, uint8_t('A' + i % 26), 0);
        machine->memory().textAttributes()[2 * i] =
            uint8_t(0x01 | (i % 8) << 5 | (i % 3 ? 0 : 0x04));
    }
    pc98::Picture window;
    pc98::compose(*machine, window);
    frontend::SymbolScreen screen(ReadCells, true);
    const auto& cells = screen.cells(*machine, false, true);
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        const pc98::CellDots glyph =
            pc98::cellGlyph(machine->display().cg(), uint8_t('A' + i % 26), 0);
        const int x0 = i % 80 * 8, y0 = i / 80 * 16;
        uint32_t lit = 0, clear = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                (glyph[size_t(y)] & 0x80 >> x ? lit : clear) = window.at(x0 + x, y0 + y);
        EXPECT_EQ(cells[size_t(i)].fg, lit);
        EXPECT_EQ(cells[size_t(i)].bg, clear);
    }
}

// A blinking cell's character goes in its hidden phase, the graphics there instead, and
// comes back; each time the terminal shows what a fresh start in that phase shows.
TEST_F(TerminalCellsTest, ABlinkingCellHidesAndComesBack) {
    put(0, 'A', 0);
    machine->memory().textAttributes()[0] = 0xE3;  // white, blinking
    put(1, 'B', 0);
    frontend::SymbolScreen screen(ReadCells, true);
    SymbolTerminal terminal;
    for (bool hidden : {false, true, false}) {
        SCOPED_TRACE(hidden);
        terminal.draw(screen.update(*machine, hidden, false));
        EXPECT_EQ(terminal.cells[0].text == "A", !hidden);
        EXPECT_EQ(terminal.cells[1].text, "B");
        frontend::SymbolScreen fresh(ReadCells, true);
        SymbolTerminal freshTerminal;
        freshTerminal.draw(fresh.update(*machine, hidden, true));
        EXPECT_EQ(terminal.cells, freshTerminal.cells);
    }
}

}  // namespace
