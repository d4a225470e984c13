// The day-of-month graph: heading and day axis (mode 1), yen scale and bars (mode 20).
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
#include "util/calendar.h"

namespace {

constexpr int kBaseline = 336;  // dot row of 0 yen, also of the day numbers
constexpr int kWeekdayRow = 351;
constexpr int kFullScaleHeight = 116;  // dots from the baseline to the full scale
constexpr int kAreaHeight = 144;       // dots from the baseline to the top of the graph's area
constexpr int kTotalColour = 2, kBand1Colour = 5, kBand2Colour = 3, kBaselineColour = 3;

// Full scale in yen for the largest day charge M. Above 1000 yen it is the next hundred
// above M, computed directly so that a charge of a million yen or more keeps its scale.
int64_t FullScaleYen(int32_t largest) {
    constexpr int32_t kSteps[][2] = {{250, 250}, {310, 300}, {420, 400},
                                     {540, 500}, {780, 750}, {1000, 1000}};
    for (const auto& [limit, scale] : kSteps) {
        if (largest <= limit) return scale;
    }
    return int64_t{largest / 100} * 100 + 100;
}

// A scale label in the six characters of its column. Below a million yen the figure itself;
// from a million on every label of the scale is in thousands ("1235k"), and from a hundred
// million on in millions ("2147M"), rounded to the nearest, so that no digit is lost.
std::string ScaleLabel(int64_t value, int64_t fullScale) {
    constexpr int64_t kThousand = 1000, kMillion = 1000000;
    if (fullScale < kMillion) return FormatField(6, static_cast<int32_t>(value), " ");
    const bool inMillions = RoundedQuotient(fullScale, kThousand) >= 100000;
    const int64_t unit = inMillions ? kMillion : kThousand;
    return FormatField(5, static_cast<int32_t>(RoundedQuotient(value, unit)), " ") +
           (inMillions ? "M" : "k");
}

}  // namespace

void ShowDayAxis() {
    SetGlyphStyle(GlyphStyleD);
    Locate(14, 12);
    PrintText(SelectedDate.substr(0, 4));
    SetGlyphStyle(GlyphStyleA);
    PrintPlain("." + DecimalText(SelectedMonth()));

    static const std::string dot = pc98::sjis("・");
    // YYYY-MM-: the four-digit year, as a two-digit one names a year of 1980..2079 only.
    const std::string yearMonth = SelectedDate.substr(0, 8);
    // The calendar ends the month; no month has more days than the tally has columns.
    for (int16_t d = 1; d < kDays; ++d) {
        int16_t status = 1, selector = 2;
        std::string display;
        DayInfo(status, selector, yearMonth + FormatField(2, d, "0"), display);
        if (status == kNoSuchDate) break;
        const int16_t colour = status == kHoliday ? int16_t{kSundayOrSubstitute} : status;
        SetGraphicTextPosition(static_cast<int16_t>(d + 3), kWeekdayRow);
        SetGraphicTextColour(colour, 10);
        DrawGraphicText(display.size() >= 2 ? display.substr(display.size() - 2) : display);
        SetGraphicTextPosition(static_cast<int16_t>(d + 3), kBaseline);
        SetGraphicTextColour(7, 10);
        DrawGraphicText(d % 2 == 1 ? dot : FormatField(2, d, " "));
        MonthLength = d;
    }
}

void ShowDayBars() {
    const int last = std::clamp<int>(MonthLength, 0, kDays - 1);
    int32_t largest = 0;
    for (int d = 1; d <= last; ++d) largest = std::max(largest, BandDayCharge[0][d]);
    const int64_t scale = FullScaleYen(largest);

    for (int k = 0; k < 5; ++k) {
        SetGraphicTextPosition(0, static_cast<int16_t>(210 + 24 * k));
        DrawGraphicText(ScaleLabel(scale * (5 - k) / 5, scale));
    }

    for (int d = 1; d <= last; ++d) {
        const int x = 34 + 8 * (d - 1);
        int height[kBands];
        for (int b = 0; b < kBands; ++b) {
            // In 64 bits, as a day of millions of yen would wrap the product; a negative
            // charge of a hostile log draws no bar down into the day axis.
            const int64_t dots =
                RoundedQuotient(int64_t{BandDayCharge[b][d]} * kFullScaleHeight, scale);
            height[b] = static_cast<int>(std::clamp<int64_t>(dots, 0, kAreaHeight));
        }
        pc98::graphicsBox(x, kBaseline - height[0], x + 3, kBaseline, kTotalColour);
        pc98::graphicsBox(x, kBaseline - height[1], x + 3, kBaseline, kBand1Colour);
        pc98::graphicsLine(x + 5, kBaseline - height[2], x + 5, kBaseline, kBand2Colour);
        pc98::graphicsLine(x, kBaseline, x + 7, kBaseline, kBaselineColour);
    }
}
