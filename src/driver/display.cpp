// The second stage of the start-up: the display is prepared and the title screen drawn,
// the fixed parts of the main screen that the graphs and figures are later drawn into.
#include <string>

#include "driver/console.h"
#include "driver/startup.h"
#include "graphics/pages.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "stats/fields.h"
#include "textscreen/glyphs.h"
#include "textscreen/keys.h"
#include "textscreen/output.h"
#include "util/strings.h"

namespace {

// Conventional memory of the program's own for the child process: the interpreter's name,
// its command tail and the parameter block of the DOS exec service.
constexpr uint16_t kExecSegment = pc98::map::kExecSegment;
constexpr uint16_t kExecNameOffset = 0x0000;
constexpr uint16_t kExecTailOffset = 0x0080;
constexpr uint16_t kExecBlockOffset = 0x0100;

// The command the program runs once at start; what it does lies outside the program.
constexpr const char* kChildCommand = "ZUVEL$ NTT";
// The maker's notice on the title row: 27 characters.
constexpr const char* kNotice = "Your bill, before it comes.";

// The characters of the title row's size text last written.
size_t gSizeShown = 0;

// The interpreter named by COMSPEC in the environment, "\COMMAND.COM" without one.
std::string CommandInterpreter() {
    pc98::Regs r;
    r.ax = 0x6200;
    pc98::int21(r);
    uint16_t environment = pc98::peekWord(pc98::linear(r.bx, pc98::map::kPspEnvironment));
    uint32_t at = pc98::linear(environment, 0);
    for (int guard = 0; guard < 32768 && pc98::peek(at) != 0; ++guard) {
        std::string entry;
        while (pc98::peek(at) != 0 && entry.size() < 256) entry += char(pc98::peek(at++));
        while (pc98::peek(at) != 0) ++at;
        ++at;
        if (entry.rfind("COMSPEC=", 0) == 0) return entry.substr(8);
    }
    return "\\COMMAND.COM";
}

// Runs the child command through the command interpreter and waits for it. Only an
// interpreter that does not start at all ends the program.
void RunChildCommand() {
    std::string name = CommandInterpreter();
    CopyToMemory(kExecSegment, kExecNameOffset, name + '\0');
    std::string tail = std::string(" /C ") + kChildCommand;
    CopyToMemory(kExecSegment, kExecTailOffset, char(tail.size()) + tail + '\r');
    uint32_t block = pc98::linear(kExecSegment, kExecBlockOffset);
    pc98::pokeWord(block, 0);  // the program's own environment
    pc98::pokeWord(block + 2, kExecTailOffset);
    pc98::pokeWord(block + 4, kExecSegment);
    pc98::Regs r;
    r.ax = 0x4B00;
    r.ds = kExecSegment;
    r.dx = kExecNameOffset;
    r.es = kExecSegment;
    r.bx = kExecBlockOffset;
    pc98::int21(r);
    if (r.carry) {
        ConsoleLine(pc98::sjis(name + " を起動できません"));
        EndProgram(1);
    }
}

// 80 x 25 text over 640 x 400 graphics in 16 colours, both shown.
void SetDisplayMode() {
    pc98::Regs r;
    r.ax = 0x0A00;  // text 80 x 25
    pc98::int18(r);
    r = {};
    r.ax = 0x4200;
    r.cx = 0xC000;  // 640 x 400 colour graphics
    pc98::int18(r);
    pc98::out(0x6A, 0x01);  // 16-colour palette mode
    r = {};
    r.ax = 0x0C00;  // text display on
    pc98::int18(r);
    r = {};
    r.ax = 0x4000;  // graphics display on
    pc98::int18(r);
}

void PrintAt(int16_t column, int16_t row, const std::string& text) {
    Locate(column, row);
    PrintText(text);
}

void PlainAt(int16_t column, int16_t row, const std::string& text) {
    Locate(column, row);
    PrintPlain(text);
}

void DrawTitleScreen() {
    const std::string total = pc98::sjis("合計");
    const std::string name = "ZUVEL";

    SetPrintAttribute(attr::kKeepNextRow);
    SetGlyphStyle(GlyphStyleA);
    for (int16_t row = 3; row <= 6; ++row) {
        PrintAt(46, row, std::string(12, ' '));
        PrintAt(66, row, std::string(12, ' '));
    }
    for (int16_t row = 9; row <= 22; ++row) PrintAt(48, row, std::string(4, ' '));
    for (int16_t row = 9; row <= 22; ++row) PrintAt(62, row, std::string(16, ' '));
    PrintAt(72, 4, FormatField(6, BasicCharge, " "));
    PrintAt(46, 2, " h m");
    PrintAt(68, 2, "h m ");
    PrintAt(68, 8, "h m ");
    PrintAt(2, 2, "h m");
    PrintAt(32, 2, "h m ");
    PrintAt(0, 0, std::string(80, ' '));
    PrintAt(2, 0, name + "  Ver1.0  " + kNotice);
    PlainAt(67, 4, "****");
    PlainAt(67, 6, "****");
    for (int16_t row = 12; row <= 21; ++row) PlainAt(37, row, "**********");

    SetPrintAttribute(attr::kCyan);
    PlainAt(43, 22, total);
    PrintAt(50, 22, "0");
    PrintAt(77, 22, "0");
    SetGlyphStyle(GlyphStyleC);
    PrintAt(68, 22, "000");
    ShowLogSize();
    PrintAt(65, 22, "0");

    SetPrintAttribute(attr::kYellow);
    PlainAt(46, 3, "****");
    SetGlyphStyle(GlyphStyleA);
    PrintAt(51, 3, FormatField(6, MonthlyTarget, " "));

    FillAttributes(37, 9, 77, 9, attr::kRed);
    FillAttributes(37, 10, 77, 10, attr::kCyan);
    FillAttributes(48, 11, 77, 11, attr::kYellow);
    FillAttributes(48, 12, 77, 21, attr::kGreen);
    FillAttributes(14, 2, 18, 2, attr::kYellow);
    FillAttributes(20, 2, 21, 2, attr::kCyan);
    FillAttributes(19, 2, 19, 2, attr::kCyan + attr::kBlink);
    SetPrintAttribute(attr::kKeep);
}

}  // namespace

void ShowLogSize() {
    SetGlyphStyle(GlyphStyleB & 7);
    std::string size = DecimalText(LogFileSize) + " Byte /" + DecimalText(DriveFreeBytes) + " Byte";
    if (size.size() < gSizeShown) size.insert(0, gSizeShown - size.size(), ' ');
    gSizeShown = size.size();
    PrintAt(int16_t(77 - int(size.size())), 0, size);
}

void SetUpDisplay() {
    gSizeShown = 0;
    SetDisplayMode();
    SetDrawPage(0);
    RunChildCommand();
    ClearScreen(clear::kText);
    pc98::out(0x68, 0x00);  // attribute bit 4 shows as a vertical line
    static constexpr int16_t kPalette[7] = {0x789, 0xE16, 0xBBB, 0x1F6, 0x4EF, 0xEF0, 0xFFF};
    for (int16_t entry = 1; entry <= 7; ++entry)
        SetPalette(int16_t(100 + entry), kPalette[entry - 1]);
    LoadUserGlyphs(1);
    SetKeyboardFlag(0);
    if (UseMachineFont == 0) {
        GlyphStyleA = 146;
        GlyphStyleB = 21;
        GlyphStyleC = 19;
        GlyphStyleD = 20;
    } else {
        GlyphStyleA = GlyphStyleB = GlyphStyleC = GlyphStyleD = 0;
    }
    DrawTitleScreen();
}
