// The breakdown of a period by time band (modes 9 and 10) and its row writers.
#include <algorithm>
#include <string>

#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "stats/modes.h"
#include "stats/stats.h"
#include "textscreen/output.h"

namespace {

// Graphics colours of the bars.
constexpr int kRedBar = 2, kCyanBar = 5, kYellowBar = 6;
// Left edge of every bar and the axis of the right-hand area.
constexpr int kBarLeft = 415;
// Width of a bar at 100 % (78.6 dots rounded), the most that is drawn.
constexpr int kFullBar = 79;

}  // namespace

void WriteCallsAndCharge(int16_t row, int16_t calls, int32_t charge) {
    Locate(48, row);
    PrintText(FormatField(3, calls, " ") + " ");
    Locate(72, row);
    PrintText(FormatField(6, charge, " "));
}

int16_t WriteShareRow(int16_t row, int32_t seconds, int32_t base, int16_t calls, int32_t charge,
                      int16_t colour) {
    const int16_t share =
        base == 0 ? 0 : static_cast<int16_t>(RoundedQuotient(int64_t{seconds} * 100, base));
    SetGlyphStyle(GlyphStyleB);
    Locate(62, row);
    PrintText(FormatField(4, share, " "));
    SetGlyphStyle(GlyphStyleA);
    // The bar is 78.6 dots at 100 %. A share beyond 0..100 (a negative duration in a hostile
    // log) is drawn at the nearer end, so that its bar stays in the panel.
    const int16_t width = static_cast<int16_t>(
        std::clamp<int64_t>(RoundedQuotient(int64_t{share} * 786, 1000), 0, kFullBar));
    const int top = 16 * row + 4;
    pc98::graphicsBox(kBarLeft, top, kBarLeft + width, top + 8, colour);
    WriteCallsAndCharge(row, calls, charge);
    return width;
}

void ShowBreakdown(int16_t mode) {
    int d = 0;
    AttributeCode colour = attr::kYellow;
    static const std::string dayMark = pc98::sjis("日"), monthMark = pc98::sjis("月");
    std::string heading;
    if (mode == modes::kDayBreakdown) {
        d = SelectedDay;
        colour = SelectedIsToday() ? attr::kWhite : attr::kCyan;
        heading = FullWidthDigits(FormatField(2, d, " ")) + dayMark;
    } else {
        heading = FullWidthDigits(FormatField(2, SelectedMonth(), " ")) + monthMark;
    }
    if (d < 0 || d >= kDays) d = 0;  // a day the tally has no column for
    Locate(37, 22);
    PrintPlain(heading);
    FillAttributes(37, 22, 77, 22, colour);

    const int32_t total = BandDaySeconds[0][d], night = BandDaySeconds[1][d],
                  cheap = BandDaySeconds[2][d];
    const int32_t charge = BandDayCharge[0][d], nightCharge = BandDayCharge[1][d],
                  cheapCharge = BandDayCharge[2][d];
    const int16_t calls = BandDayCalls[0][d], nightCalls = BandDayCalls[1][d],
                  cheapCalls = BandDayCalls[2][d];

    WriteBillLines();

    Locate(67, 22);
    WriteHoursMinutes(total);
    WriteCallsAndCharge(22, calls, charge);

    // Row 9 is every call outside band 1, so rows 9 and 10 split the period exactly.
    const int32_t day = static_cast<int32_t>(int64_t{total} - night);
    Locate(67, 9);
    WriteHoursMinutes(day);
    const int16_t dayWidth =
        WriteShareRow(9, day, total, static_cast<int16_t>(calls - nightCalls),
                      static_cast<int32_t>(int64_t{charge} - nightCharge), kRedBar);

    if (total != 0) {
        pc98::graphicsBox(kBarLeft, 357, kBarLeft + 79, 363, kCyanBar);
        SetGlyphStyle(GlyphStyleB);
        Locate(62, 22);
        PrintText(" 100");
        SetGlyphStyle(GlyphStyleA);
    }
    pc98::graphicsBox(kBarLeft, 357, kBarLeft + dayWidth, 363, kRedBar);

    Locate(67, 10);
    WriteHoursMinutes(night);
    WriteShareRow(10, night, total, nightCalls, nightCharge, kCyanBar);
    Locate(67, 11);
    WriteHoursMinutes(cheap);
    WriteShareRow(11, cheap, total, cheapCalls, cheapCharge, kYellowBar);

    // Drawn last, so it covers the left dot column of every bar.
    pc98::graphicsBox(kBarLeft, 144, kBarLeft, 367, kCyanBar);
}
