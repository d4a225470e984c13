// The log browser: the records of the last tallied month from the log window, one a row,
// paged and scrolled by the keys, over the saved and afterwards restored text screen.
#include "accesslog/browser.h"

#include <array>
#include <string>
#include <vector>

#include "accesslog/record.h"
#include "graphics/pages.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "textscreen/keys.h"
#include "textscreen/output.h"
#include "textscreen/region.h"
#include "util/strings.h"

namespace {

constexpr int32_t kMaxLines = 999;  // LogLines holds records 1..999
constexpr int16_t kListRows = 23;   // rows 1..23 show the records
constexpr uint16_t kScreenStore = pc98::map::kPlaneISegment;

// LogLines(k): the text of record k of the month (1-based), or the note that more records
// exist than the list holds; created at opening, released at closing.
std::vector<std::string> LogLines;
// RowDay(r): day of the record shown in screen row r (1..23), 0 for an empty row.
std::array<int16_t, kListRows + 1> RowDay{};
// Day of SelectedDate, whose rows are shown white.
int16_t selectedDay = 0;
// Lines in LogLines (records, and the note when there is one).
int32_t gTotal = 0;
// Index in LogLines of the line shown in row 1.
int32_t gTop = 0;

const std::string& Heading() {
    static const std::string heading =
        pc98::sjis(" アクセス日  時:分:秒 通信時間     料金   ネット名 ＆ 電話番号");
    return heading;
}

// The key help line; the key caps are the program's own double-byte codes.
const std::string& KeyHelp() {
    static const std::string help = [] {
        using pc98::sjis;
        auto cap = [](uint8_t second) { return std::string{char(0xEB), char(second)}; };
        return sjis(" 閲覧モード／ ") + cap(0xA6) + sjis(":閲覧終、") + cap(0xB2) +
               sjis(":先頭（+") + cap(0xC7) + cap(0xC8) + sjis(":後尾）、") + cap(0xA7) +
               cap(0xA8) + sjis(":スｸﾛｰﾙ、") + cap(0xB0) + cap(0xB1) + sjis(":頁替");
    }();
    return help;
}

// The last line of a month that has more records than the list holds: "records not in the
// list: count". Its bytes 7 and 8 hold no digits, so its row reads as of no day.
std::string NotListedNote(int32_t count) {
    return pc98::sjis("（一覧に入らない記録 " + std::to_string(count) + " 件）");
}

AttributeCode RowCode(int16_t row) {
    if (row == kListRows) return RowDay[row] == selectedDay ? attr::kWhite : attr::kGreen;
    const AttributeCode underline = RowDay[row] == RowDay[row + 1] ? 0 : attr::kUnderline;
    return AttributeCode(underline + (RowDay[row] == selectedDay ? attr::kWhite : attr::kGreen));
}

void ColourRows() {
    for (int16_t row = 1; row <= kListRows; ++row) FillAttributes(0, row, 79, row, RowCode(row));
}

// A record's text as far as it may run on in the list from `row`: a long record runs on
// into the rows below it (their own text covers it later) but never into the key help line
// in row 24 or past the end of the screen. Cut at a character boundary.
std::string ShownText(const std::string& text, int16_t row) {
    const size_t room = size_t(kListRows + 1 - row) * 80;
    if (text.size() <= room) return text;
    return text.substr(0, CharByteClass(text, int32_t(room)) == 2 ? room - 1 : room);
}

void Redraw() {
    int32_t line = gTop;
    for (int16_t row = 1; row <= kListRows; ++row, ++line) {
        static const std::string empty;
        SetPadWidth(80);
        Locate(0, row);
        const std::string& text = line <= gTotal ? LogLines[size_t(line)] : empty;
        RowDay[row] = int16_t(PartValue(text, 7, 2));
        PrintPlain(ShownText(text, row));
    }
    ColourRows();
}

// Reads the month's records from the window into LogLines; gives the line to open at.
int32_t ReadRecords(const std::string& key) {
    bool wanted = true;
    int32_t first = 1, records = 0, last = 0, pos = 0, newPos = 0;
    std::string text;
    SetDrawPage(1);
    while (FindNextRecord(key, pos, newPos, text)) {
        pos = newPos;
        ++records;
        if (records > kMaxLines) continue;
        LogLines[size_t(records)] = text;
        if (wanted && selectedDay <= PartValue(text, 7, 2)) {
            wanted = false;
            first = records;
        }
        last = records;
    }
    SetDrawPage(0);
    gTotal = last;
    // Records past the window or past the list's room: the last line says how many.
    const int32_t inMonth = records > MonthRecordCount ? records : MonthRecordCount;
    if (inMonth > gTotal) {
        if (gTotal == kMaxLines) --gTotal;
        if (first > gTotal) wanted = true;
        LogLines[size_t(gTotal + 1)] = NotListedNote(inMonth - gTotal);
        last = ++gTotal;
    }
    if (wanted) first = last - 22;
    first -= 3;
    return first < 1 ? 1 : first;
}

void WaitForKeyStroke() {
    pc98::Regs r;
    r.setAh(0x07);
    pc98::int21(r);
}

bool ReturnOrEscDown() {
    return KeySense(keys::kGroupReturn, keys::kReturn) != 0 ||
           KeySense(keys::kGroupEsc, keys::kEsc) != 0;
}

void BrowseKeys() {
    while (KeySense(keys::kGroupReturn, keys::kReturn) != 0) {
    }
    while (!ReturnOrEscDown()) {
        int16_t k = KeySense(keys::kGroupRoll, keys::kRollUp | keys::kRollDown);
        if (k == keys::kRollUp) {
            gTop = gTop + kListRows < gTotal ? gTop + kListRows : gTotal;
        } else if (k == keys::kRollDown) {
            gTop = gTop - kListRows > 1 ? gTop - kListRows : 1;
        }
        if (k == 0) {
            const int16_t c =
                KeySense(keys::kGroupCursor, keys::kUp | keys::kDown | keys::kHomeClr);
            k = c;
            if (c == keys::kHomeClr) {
                gTop = KeySense(keys::kGroupShift, keys::kShift) != 0 ? gTotal : 1;
            } else if (c == keys::kDown) {
                if (gTotal > gTop) ++gTop;
            } else if (c == keys::kUp) {
                if (gTop > 1) --gTop;
            }
        }
        if (k != 0) {
            Redraw();
            if (k > keys::kDown) WaitForKeyStroke();  // a page key, HOME/CLR or two keys
        }
    }
}

}  // namespace

void BrowseLog() {
    LogLines.assign(kMaxLines + 1, std::string());
    RowDay.fill(0);
    gTotal = gTop = 0;
    ClearScreen(clear::kGraphicsOff);
    uint16_t segment = kScreenStore, size = 0;
    ScreenAreaStore(0xB0, 0, 0, 79, 24, segment, size);
    DefineRegion(0, 0, 79, kListRows, 0);
    DefineRegion(0, 1, 79, kListRows, 3);
    SetPrintAttribute(attr::kCyan + attr::kReverse);
    Locate(0, 0);
    SetPadWidth(80);
    PrintPlain(Heading());
    SetPrintAttribute(attr::kYellow + attr::kReverse);
    SetPadWidth(80);
    Locate(0, 24);
    PrintText("  ZUVEL ");
    PrintPlain(KeyHelp());
    SetPrintAttribute(attr::kKeep);
    selectedDay = int16_t(PartValue(SelectedDate, 9, 2));

    gTop = ReadRecords(MonthKey(SelectedDate));
    int16_t row = 1;
    for (int32_t line = gTop; line <= gTotal && row <= kListRows; ++line, ++row) {
        Locate(0, row);
        RowDay[row] = int16_t(PartValue(LogLines[size_t(line)], 7, 2));
        PrintPlain(ShownText(LogLines[size_t(line)], row));
    }
    ColourRows();

    BrowseKeys();

    SetPrintAttribute(attr::kKeep);
    ClearScreen(clear::kGraphicsOn);
    segment = kScreenStore;
    ScreenAreaStore(0, 0, 0, 0, 0, segment, size);
    while (ReturnOrEscDown()) {
    }
    LogLines.clear();
    LogLines.shrink_to_fit();
}
