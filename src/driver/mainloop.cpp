// The main procedure: start-up, the month tally, the redraws, and the poll that shows the
// clock and the hour marker and moves the selected date with the keys.
#include "driver/mainloop.h"

#include <string>

#include "accesslog/browser.h"
#include "accesslog/tally.h"
#include "driver/console.h"
#include "driver/savearea.h"
#include "driver/startup.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "stats/fields.h"
#include "stats/stats.h"
#include "textscreen/glyphs.h"
#include "textscreen/keys.h"
#include "textscreen/output.h"
#include "util/calendar.h"
#include "util/files.h"
#include "util/strings.h"

namespace {

// kLogChanged: the log changed under the screen, so its month is tallied anew.
enum class Action { kNone, kUp, kDown, kRight, kLeft, kHome, kHelp, kLogChanged };

// The date being moved, taken apart from SelectedDate before each poll.
int16_t NavYear = 0, NavMonth = 0, NavDay = 0;
// The hour whose cell is highlighted on the hour axis; -1 before the first.
int16_t ShownHour = -1;
// -1 while a SHIFT move looks for the date with the weekday of StartWeekday.
int16_t WeekStep = 0;
int16_t StartWeekday = 0;

// More candidates than any month search needs (at most a week of invalid days in a row).
constexpr int kSearchLimit = 64;

// hh:mm.ss, rounded to the nearest second (so 24:00.00 in the last half second of a day).
std::string TimeText() {
    pc98::Regs r;
    r.ax = 0x2C00;
    pc98::int21(r);
    int32_t hours = r.ch(), minutes = r.cl(), seconds = r.dh();
    if (r.dl() >= 50) ++seconds;
    if (seconds > 59) seconds -= 60, ++minutes;
    if (minutes > 59) minutes -= 60, ++hours;
    return FormatField(2, hours, "0") + ":" + FormatField(2, minutes, "0") + "." +
           FormatField(2, seconds, "0");
}

bool DateIsValid(const std::string& date, int16_t& weekday) {
    int16_t status = 0;
    weekday = 0;
    std::string display;
    DayInfo(status, weekday, date, display);
    return status != 0;
}

// The three areas saved fresh from the title screen, in their order on the area stack:
// SaveLevel = n, then RestoreArea brings back area n, the next one n - 1 ...
struct Area {
    int16_t x1, y1, x2, y2;
};
constexpr Area kSavedAreas[] = {
    {0, 2, 34, 10},   // the hour graphs
    {37, 9, 77, 22},  // the net ranking and the breakdown
    {0, 12, 34, 22},  // the day graph
};
constexpr int16_t kListArea = 2, kDayGraphArea = 3;  // area 1: the hour graphs

void StripBand(int colour) {
    pc98::graphicsBox(0, 379, 636, 381, colour);
}

// The month tallied, with the right-hand panel of AltGraphs; the log is watched from the
// state it has as the tally reads it.
void Tally() {
    StripBand(0);
    pc98::watchFile(LogFileName);
    TallyMonth();
    TalliedDate = SelectedDate;
    if (AltGraphs != 0) {
        SaveLevel = kListArea;
        RestoreArea();
        ShowStatistics(modes::kMonthRanking);
        ShowStatistics(modes::kMonthBreakdown);
    }
    ShowStatistics(modes::kBudget);
}

void BeforePolling() {
    SetGlyphStyle(GlyphStyleC);
    NavYear = int16_t(PartValue(SelectedDate, 1, 4));
    NavMonth = int16_t(PartValue(SelectedDate, 6, 2));
    NavDay = int16_t(PartValue(SelectedDate, 9, 2));
    StripBand(2);
}

void ShowClock() {
    std::string time = TimeText();
    Locate(14, 2);
    PrintText(time);
    int16_t hour = int16_t(PartValue(time, 1, 2));
    if (hour != ShownHour) {
        ShownHour = hour;
        int16_t column = hour < 8 ? int16_t(hour + 22) : int16_t(hour - 2);
        FillAttributes(6, 11, 29, 11, attr::kSecret);
        FillAttributes(column, 11, column, 11, attr::kRed + attr::kVerticalLine);
    }
}

// Moves SelectedDate from NavYear/NavMonth/NavDay to the nearest valid date in the
// direction of the action (and, for a SHIFT move, to the weekday it started from).
void SearchDate(Action action) {
    SetGlyphStyle(GlyphStyleA);
    AltGraphs = 0;
    const std::string before = SelectedDate;
    int16_t weekday = 0;
    if (WeekStep != 0) DateIsValid(SelectedDate, StartWeekday);
    const bool backwards = action == Action::kUp || action == Action::kLeft;
    for (int tries = 0;; ++tries) {
        if (NavDay > 31) NavDay = 1, ++NavMonth;
        if (NavDay < 1) --NavMonth, NavDay = 31;
        if (NavMonth > 12) NavMonth = 1, ++NavYear;
        if (NavMonth < 1) --NavYear, NavMonth = 12;
        // A move beyond the calendar's years keeps the date it left.
        if (NavYear < kFirstCalendarYear || NavYear > kLastCalendarYear || tries > kSearchLimit) {
            SelectedDate = before;
            WeekStep = 0;
            return;
        }
        SelectedDate = DateText(NavYear, NavMonth, NavDay);
        if (DateIsValid(SelectedDate, weekday)) {
            if (WeekStep == 0) return;
            if (weekday == StartWeekday) {
                WeekStep = 0;
                return;
            }
        }
        NavDay = int16_t(NavDay + (backwards ? -1 : 1));
    }
}

// Brings the screen up to date after an action; true when the month changed and a new
// tally is due.
bool Redraw(Action action) {
    SetGlyphStyle(GlyphStyleA);
    SaveLevel = kListArea;
    RestoreArea();
    if (action != Action::kHelp) {
        if (action == Action::kLogChanged ||
            TalliedDate.substr(0, 7) != SelectedDate.substr(0, 7)) {
            SaveLevel = kDayGraphArea;  // all three, for the tally to draw afresh
            RestoreArea();
            RestoreArea();
            RestoreArea();
            return true;
        }
        RestoreArea();  // the hour graph area
        ShowStatistics(modes::kMonthHours);
        ShowStatistics(modes::kDayHours);
    }
    if (AltGraphs != 0) {
        ShowStatistics(modes::kMonthRanking);
        ShowStatistics(modes::kMonthBreakdown);
    } else {
        ShowStatistics(modes::kDayRanking);
        ShowStatistics(modes::kDayBreakdown);
    }
    ShowStatistics(modes::kBudget);
    return false;
}

[[noreturn]] void Exit() {
    ClearScreen(clear::kText + clear::kGraphics);
    LoadUserGlyphs(0);
    ResetKeyboard();
    SetKeyboardFlag(1);
    EndProgram(0);
}

// One pass of the poll: the action of the keys held now (kNone when none applies).
Action Poll() {
    ShowClock();
    int16_t modifiers = KeySense(keys::kGroupShift, keys::kShift | keys::kCtrl);
    if (KeySense(keys::kGroupEsc, keys::kEsc) != 0) Exit();
    if (KeySense(keys::kGroupReturn, keys::kReturn) != 0) {
        BrowseLog();
        return Action::kNone;
    }
    if (pc98::fileChanged()) {
        MonthStartOffset = LogFileSize = GetFileSize(LogFileName);
        SetPrintAttribute(attr::kCyan);
        ShowLogSize();
        SetPrintAttribute(attr::kKeep);
        return Action::kLogChanged;
    }
    int16_t step = 1;
    auto takeModifiers = [&] {
        if (modifiers & keys::kShift) {
            WeekStep = -1;
            step = 7;
        }
    };
    switch (KeySense(keys::kGroupCursor, 0xFF)) {  // the whole group: one key alone
        case keys::kLeft:
            takeModifiers();
            NavDay = (modifiers & keys::kCtrl) ? int16_t(1) : int16_t(NavDay - step);
            return Action::kLeft;
        case keys::kRight:
            takeModifiers();
            NavDay = (modifiers & keys::kCtrl) ? MonthLength : int16_t(NavDay + step);
            return Action::kRight;
        case keys::kHomeClr:
            AltGraphs = 0;
            SelectedDate = TodayDate();
            MonthStartOffset = GetFileSize(LogFileName);
            return Action::kHome;
        case keys::kUp:
            --NavMonth;
            return Action::kUp;
        case keys::kDown:
            ++NavMonth;
            return Action::kDown;
        case keys::kHelp:
            AltGraphs = int16_t(~AltGraphs);
            return Action::kHelp;
        default:
            return Action::kNone;
    }
}

}  // namespace

void ZuvelMain() {
    ReadCommandLine();
    SetUpDisplay();
    for (const Area& area : kSavedAreas) SaveArea(area.x1, area.y1, area.x2, area.y2);
    SelectedDate = TodayDate();
    AltGraphs = 0;
    MonthStartOffset = GetFileSize(LogFileName);
    ShownHour = -1;
    WeekStep = 0;

    bool tallyDue = true;
    for (;;) {
        if (tallyDue) Tally();
        BeforePolling();
        Action action = Action::kNone;
        while (action == Action::kNone) action = Poll();
        if (action != Action::kHome && action != Action::kHelp && action != Action::kLogChanged)
            SearchDate(action);
        tallyDue = Redraw(action);
    }
}
