// The mode table and the small pieces the modes share.
#include <cmath>

#include "driver/driver.h"
#include "driver/helpers.h"
#include "pc98/pc98.h"
#include "stats/modes.h"
#include "stats/stats.h"
#include "util/strings.h"

void ShowStatistics(int16_t mode) {
    switch (mode) {
        case 0:
            ShowBudget();
            break;
        case 1:
            ShowDayAxis();
            break;
        case 5:
        case 6:
            ShowHourGraph(mode);
            break;
        case 7:
        case 8:
            ShowRanking(mode);
            break;
        case 9:
        case 10:
            ShowBreakdown(mode);
            break;
        case 20:
            ShowDayBars();
            break;
        default:
            break;
    }
}

int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    if (denominator == 0) return 0;
    return static_cast<int64_t>(
        std::nearbyint(static_cast<double>(numerator) / static_cast<double>(denominator)));
}

FixedYen FixedQuotient(int64_t numerator, int64_t denominator) {
    return RoundedQuotient(numerator * 10000, denominator);
}

int64_t FixedToYen(FixedYen value) {
    return RoundedQuotient(value, 10000);
}

int32_t Product32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

std::string FullWidthDigits(const std::string& text) {
    std::string wide;
    for (char c : text) {
        if (c == ' ') {
            wide += "\x81\x40";
        } else if (c >= '0' && c <= '9') {
            wide += '\x82';
            wide += static_cast<char>(0x4F + (c - '0'));
        } else {
            wide += c;
        }
    }
    return wide;
}

bool SelectedIsToday() {
    return SelectedDate == TodayDate();
}

int32_t SelectedMonth() {
    return PartValue(SelectedDate, 6, 2);
}
