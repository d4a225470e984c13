// The mode table and the small pieces the modes share.
#include <cmath>

#include "pc98/pc98.h"
#include "state/state.h"
#include "stats/fields.h"
#include "stats/modes.h"
#include "stats/stats.h"
#include "util/strings.h"

// Order matters between modes: kDayAxis sets MonthLength, which kBudget and kDayBars read, and
// kDayHours sets SelectedDay from SelectedDate, which kBudget, kDayRanking and kDayBreakdown read.
void ShowStatistics(int16_t mode) {
    switch (mode) {
        case modes::kBudget:
            ShowBudget();
            break;
        case modes::kDayAxis:
            ShowDayAxis();
            break;
        case modes::kDayHours:
        case modes::kMonthHours:
            ShowHourGraph(mode);
            break;
        case modes::kDayRanking:
        case modes::kMonthRanking:
            ShowRanking(mode);
            break;
        case modes::kDayBreakdown:
        case modes::kMonthBreakdown:
            ShowBreakdown(mode);
            break;
        case modes::kDayBars:
            ShowDayBars();
            break;
        default:
            break;
    }
}

namespace {

// The whole number nearest `x`, halves to the even one: the rounding of the floating-point
// unit's default mode, worked without the maths library (which a report or a start would
// then load for this alone). Adding and taking away 2^52 leaves no fraction in a double.
double RoundedHalfEven(double x) {
    constexpr double kNoFraction = 4503599627370496.0;  // 2^52
    if (!(std::fabs(x) < kNoFraction)) return x;
    return x < 0 ? (x - kNoFraction) + kNoFraction : (x + kNoFraction) - kNoFraction;
}

}  // namespace

int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    if (denominator == 0) return 0;
    return static_cast<int64_t>(
        RoundedHalfEven(static_cast<double>(numerator) / static_cast<double>(denominator)));
}

FixedYen FixedQuotient(int64_t numerator, int64_t denominator) {
    return RoundedQuotient(numerator * 10000, denominator);
}

int64_t FixedToYen(FixedYen value) {
    return RoundedQuotient(value, 10000);
}

int32_t Product32(int32_t a, int32_t b) {
    // Multiplies unsigned because signed overflow is undefined in C++: 200000000 x 18 wraps to
    // -694967296.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

std::string FullWidthDigits(const std::string& text) {
    std::string wide;
    for (char c : text) {
        if (c == ' ') {
            wide += "\x81\x40";
        } else if (c >= '0' && c <= '9') {
            // Shift-JIS holds the full-width digits at 824Fh to 8258h, so '3' becomes 82h 52h.
            wide += '\x82';
            wide += static_cast<char>(0x4F + (c - '0'));
        } else {
            // Two-byte characters pass through intact, since Shift-JIS lead and trail bytes are
            // all 40h or above and cannot match a blank or digit.
            wide += c;
        }
    }
    return wide;
}

bool SelectedIsToday() {
    return SelectedDate == TodayDate();
}

int32_t SelectedMonth() {
    // Positions count from 1, so 6 is the first M of YYYY-MM-DD.
    return PartValue(SelectedDate, 6, 2);
}
