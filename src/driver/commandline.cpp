// The first stage of start-up: the command line, the usage text, the settings, the log's
// size and the free space of its drive.
#include <algorithm>
#include <array>

#include "driver/console.h"
#include "driver/startup.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "util/files.h"
#include "util/strings.h"

namespace {

constexpr uint16_t kTailOffset = 0x80;  // in the PSP: length byte, then the bytes
constexpr int kTailBytes = 127;

// The command tail: leading blanks removed, up to the first CR or NUL, a..z upper-cased
// except second bytes of double-byte characters.
std::string CommandLine() {
    pc98::Regs r;
    r.setAh(0x62);
    pc98::int21(r);
    const uint32_t tail = pc98::linear(r.bx, kTailOffset);
    const int length = std::min<int>(pc98::peek(tail), kTailBytes);
    std::string line;
    for (int i = 1; i <= length; ++i) {
        uint8_t c = pc98::peek(tail + i);
        if (c == 0x0D || c == 0x00) break;
        if (c != ' ' || !line.empty()) line += char(c);
    }
    for (size_t i = 0; i < line.size(); ++i) {
        uint8_t c = uint8_t(line[i]);
        if (IsLeadByte(c))
            ++i;
        else if (c >= 'a' && c <= 'z')
            line[i] = char(c - 32);
    }
    return line;
}

bool UsageAsked(const std::string& line) {
    return FindText(1, 1, line, "?") != 0 || FindText(1, 1, line, "/H") != 0 || line == "-H" ||
           line == "H";
}

[[noreturn]] void ShowUsage() {
    static const std::array<std::string, 12> lines = {
        "",
        pc98::sjis("ＺＵＶＥＬ  Ver1.0  マルチグラフ料金計算"),
        "",
        pc98::sjis("A>ZUVEL [オプション] [ファイル名]"),
        "",
        pc98::sjis("/Tzz     消 費 税"),
        pc98::sjis("/Bzzzzz  基本料金"),
        pc98::sjis("/Mzzzzz  月間目標"),
        pc98::sjis("/F       本体のフォントを使用"),
        "",
        pc98::sjis("X:QOB.LOG    例  A:\\XJ\\QOB.LOG"),
        "",
    };
    for (const std::string& line : lines) ConsoleLine(line);
    EndProgram(0);
}

// The value of an option: the six characters after it; found is false when it is absent.
int32_t OptionValue(const std::string& line, const char* option, bool& found) {
    const int32_t p = FindText(1, 1, line, option);
    found = p != 0;
    return found ? PartValue(line, p + 2, 6) : 0;
}

// The log file named with a drive letter, from the letter before the first ":" up to the
// first blank after it; drive is its number (1 = A:), 0 when no name is given. A line that
// begins with ":" has no letter: the name is taken from the ":" on, on the current drive,
// so that the not-found message shows the user exactly what was typed.
std::string LogName(const std::string& line, int16_t& drive) {
    const int32_t colon = FindText(1, 1, line, ":");
    drive = 0;
    if (colon == 0) return kDefaultLogName;
    const int32_t from = colon == 1 ? 1 : colon - 1;
    const int32_t blank = FindText(1, colon, line, " ");
    const int32_t to = blank == 0 ? int32_t(line.size()) : blank - 1;
    const std::string name = line.substr(from - 1, to - from + 1);
    if (colon > 1) drive = int16_t(uint8_t(name[0]) - 64);
    return name;
}

}  // namespace

std::string CommandLineLogName() {
    int16_t drive;
    return LogName(CommandLine(), drive);
}

void ReadCommandLine() {
    const std::string line = CommandLine();
    if (UsageAsked(line)) ShowUsage();

    MonthlyTarget = kDefaultMonthlyTarget;
    TaxRate = kDefaultTaxRate;
    BasicCharge = kDefaultBasicCharge;
    bool found;
    int32_t value = OptionValue(line, "/M", found);
    if (found) MonthlyTarget = value;
    value = OptionValue(line, "/T", found);
    if (found) TaxRate = int16_t(value);
    value = OptionValue(line, "/B", found);
    if (found) BasicCharge = value;
    OptionValue(line, "/F", found);
    if (found) UseMachineFont = -1;

    int16_t drive;
    LogFileName = LogName(line, drive);
    int32_t totalBytes;
    int16_t status;
    GetDriveSpace(drive, DriveFreeBytes, totalBytes, status);
    LogFileSize = GetFileSize(LogFileName);
    if (LogFileSize == 0) {
        ConsoleLine(LogFileName + pc98::sjis("ファイルが見つかりません"));
        EndProgram(1);
    }
}
