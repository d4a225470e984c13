// The hour-of-day graph: the month curve (mode 6) and the selected day's curve (mode 5).
#include <algorithm>
#include <string>

#include "graphics/graphictext.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "stats/modes.h"
#include "stats/stats.h"
#include "textscreen/output.h"
#include "util/strings.h"

namespace {

constexpr int kBaseline = 176;         // dot row of value 0
constexpr int kFullScaleHeight = 116;  // dots from the baseline to the full scale
constexpr int kAreaHeight = 144;       // dots from the baseline to the top of the graph's area
constexpr int kBaselineColour = 3;

// The month heading at (0, 11): a one-digit month in full-width digits.
void WriteMonthHeading() {
    SetPrintAttribute(attr::kYellow);
    const int32_t month = SelectedMonth();
    std::string s = DecimalText(month);
    if (s[0] == ' ') s.erase(0, 1);
    if (month < 10) s = FullWidthDigits(s);
    Locate(0, 11);
    static const std::string monthMark = pc98::sjis("月 ");
    PrintText(" " + s + monthMark);
    SetPrintAttribute(attr::kKeep);
}

// The day heading at (31, 11) and the marker of the selected day over the day graph:
// white for today, green otherwise.
void WriteDayHeadingAndMarker() {
    SelectedDay = static_cast<int16_t>(PartValue(SelectedDate, 9, 2));
    const AttributeCode marker = SelectedIsToday() ? attr::kWhite : attr::kGreen;
    Locate(31, 11);
    SetPrintAttribute(attr::kCyan);
    static const std::string dayMark = pc98::sjis("日");
    PrintText(FormatField(2, SelectedDay, " ") + dayMark);
    FillAttributes(4, 13, 34, 20, attr::kSecret);
    FillAttributes(SelectedDay + 3, 13, SelectedDay + 3, 20,
                   static_cast<AttributeCode>(attr::kVerticalLine + marker));
    SetPrintAttribute(attr::kKeep);
}

// Full scale in minutes for a curve whose largest hourly value is `largest` seconds. A
// maximum up to 9 minutes over a step keeps the lower step.
int32_t FullScaleMinutes(int32_t largest) {
    if (largest <= 3600) return 60;
    int32_t h = 0, m = 0, s = largest;
    SplitTimeCarry(h, m, s);
    const int32_t t = h + (m > 9 ? 1 : 0);
    for (int32_t hours : {3, 6, 12, 24, 48, 60}) {
        if (t <= hours) return 60 * hours;
    }
    return 60 * 96;
}

}  // namespace

void ShowHourGraph(int16_t mode) {
    int day = 0;
    if (mode == modes::kMonthHours) {
        WriteMonthHeading();
    } else {
        WriteDayHeadingAndMarker();
        day = SelectedDay >= 0 && SelectedDay < kDays ? SelectedDay : 0;
    }

    int32_t largest = 0;
    for (int hour = 0; hour < kHours; ++hour)
        largest = std::max(largest, HourDaySeconds[hour][day]);
    const int32_t fullMinutes = FullScaleMinutes(largest);

    SetGraphicTextColour(mode, 11);
    for (int k = 0; k < 6; ++k) {
        const int32_t minutes = fullMinutes * (6 - k) / 6;
        SetGraphicTextPosition(mode == modes::kMonthHours ? 1 : 31,
                               static_cast<int16_t>(50 + 20 * k));
        DrawGraphicText(FormatField(2, minutes / 60, " ") + FormatField(2, minutes % 60, "0"));
    }

    // Hours from 8 o'clock on the left through midnight to 7 o'clock on the right.
    const int32_t fullSeconds = fullMinutes * 60;
    int firstY = kBaseline, lastY = kBaseline;
    for (int i = 0; i < kHours; ++i) {
        const int32_t value = HourDaySeconds[(8 + i) % kHours][day];
        // A negative duration in a hostile log, or an hour far beyond the full scale, is
        // drawn at the nearer edge of the graph's area, so that no line runs down over the
        // day graph or up into the title rows; the scale labels keep the real figures. The
        // product is taken in 64 bits: in 32 it wraps past 18.5 million seconds.
        const int64_t height = RoundedQuotient(int64_t{value} * kFullScaleHeight, fullSeconds);
        const int y = kBaseline - static_cast<int>(std::clamp<int64_t>(height, 0, kAreaHeight));
        const int x = 51 + 8 * i;
        if (i == 0) {
            pc98::graphicsPoint(x, y, mode);
            firstY = y;
        } else {
            pc98::graphicsLineTo(x, y, mode);
        }
        lastY = y;
    }
    pc98::graphicsLine(45, lastY, 51, firstY, mode);
    pc98::graphicsLine(44, kBaseline, 244, kBaseline, kBaselineColour);
    SetGraphicTextColour(7, 10);
}
