// The display set-up and the title screen: palette, mode, keyboard flag, child command, glyph
// styles, and every fixed text and colour of the main screen to the cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accesslog/fixture.h"
#include "driver/startup.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "textscreen/output.h"

namespace {

// Runs SetUpDisplay and reads back what it leaves: the command given to the host, the palette, the
// pages, the glyph styles and the text cells. SetUp first fixes the log size and the free space,
// because the top row of the screen prints both.
class CommandHost : public pc98::Host {
  public:
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{-1}; }
    void runCommand(const std::string& command) override { commands.push_back(command); }
    std::vector<std::string> commands;
};

class DisplayTest : public accesslog_test::AccessLogTest {
  protected:
    void SetUp() override {
        AccessLogTest::SetUp();
        machine->setHost(&host);
        LogFileSize = 123456;
        DriveFreeBytes = 2048000;
    }
    void TearDown() override {
        // The host is a member of this class and is destroyed before the members of the base
        // class, so the machine must let go of its pointer first.
        machine->setHost(nullptr);
        AccessLogTest::TearDown();
    }
    CommandHost host;
};

TEST_F(DisplayTest, SetUpPreparesPaletteModeKeyboardAndGlyphStyles) {
    // The expected child command begins with this path, so it has to be set before SetUpDisplay
    // runs.
    setPath("ZUVEL$");
    SetUpDisplay();
    EXPECT_EQ(host.commands, std::vector<std::string>{"ZUVEL$ NTT"});
    const uint16_t palette[8] = {0x000, 0x789, 0xE16, 0xBBB, 0x1F6, 0x4EF, 0xEF0, 0xFFF};
    // Entry 0 only fills the array's first place; the check starts at 1.
    for (int entry = 1; entry <= 7; ++entry) EXPECT_EQ(machine->paletteRgb(entry), palette[entry]);
    EXPECT_TRUE(machine->verticalLineMode());
    EXPECT_NE(pc98::peek(0x0500) & 0x20, 0);
    EXPECT_EQ(machine->drawPage(), 0);
    EXPECT_EQ(machine->displayPage(), 0);
    EXPECT_EQ((std::vector<int>{GlyphStyleA, GlyphStyleB, GlyphStyleC, GlyphStyleD}),
              (std::vector<int>{146, 21, 19, 20}));
    EXPECT_EQ(PrintAttribute(), -1);
}

TEST_F(DisplayTest, TitleScreenToTheCellWithOwnGlyphsAndWithTheMachineFont) {
    struct Cell {
        int16_t column, row;
        std::string text;
        AttributeCode code;  // of the text's first and last cell
    };
    const std::string notice = "ZUVEL  Ver1.0  Your bill, before it comes.";
    // Columns count cells, and a double-byte character takes two, so a text's size in Shift-JIS
    // bytes is its width. Row 0 is covered without a gap: 50 cells, then 27 from column 50, then 3
    // from column 77, which makes 80.
    const std::vector<Cell> cells = {
        {0, 0, "  " + notice + "      ", 7},
        {50, 0, " 123456 Byte / 2048000 Byte", 5},
        {77, 0, "   ", 7},
        {0, 2, "  h m         ", 7},
        {14, 2, "     ", 6},
        {19, 2, " ", 105},
        {20, 2, "  ", 5},
        {32, 2, "h m ", 7},
        {46, 2, " h m", 7},
        {68, 2, "h m ", 7},
        {46, 3, "****", 6},
        {51, 3, " 10000", 6},
        {66, 4, " ****   5000", 7},
        {67, 6, "****", 7},
        {68, 8, "h m ", 7},
        {37, 9, "           ", 2},
        {37, 10, "           ", 5},
        {48, 11, "    ", 6},
        {37, 12, "**********", 7},
        {48, 12, "    ", 4},
        {37, 21, "**********", 7},
        {62, 21, "                ", 4},
        {43, 22, pc98::sjis("合計") + "   0", 5},
        {65, 22, "0  000      0", 5},
    };
    for (int16_t machineFont : {int16_t(0), int16_t(-1)}) {
        SCOPED_TRACE(machineFont);
        ResetTextOutput();
        // Has to be set before SetUpDisplay, which draws the digits according to it.
        UseMachineFont = machineFont;
        SetUpDisplay();
        for (const Cell& c : cells) {
            SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
            const auto width = int16_t(c.text.size());
            EXPECT_EQ(ReadCells(c.column, c.row, width), c.text);
            EXPECT_EQ(CellAttributeCode(c.column, c.row), c.code);
            // The last cell is column + width - 1: the 27 cells from column 50 end at 76.
            EXPECT_EQ(CellAttributeCode(int16_t(c.column + width - 1), c.row), c.code);
        }
        // The target's digits: the program's own glyphs, or with the machine font the
        // characters themselves.
        const uint8_t* code = machine->textCodes() + 2 * (3 * 80 + 52);
        EXPECT_EQ(code[0] == '1' && code[1] == 0, machineFont != 0);
    }
}

}  // namespace
