// The calendar: validity (1868..2087), weekday, day class and a 12-character display text.
#pragma once

#include <cstdint>
#include <string>

// Day classes, also the colours of the day axis.
enum DayClass : int16_t {
    kNoSuchDate = 0,
    kSundayOrSubstitute = 2,
    kHoliday = 3,
    kSaturday = 5,
    kWorkingDay = 7,
};

// status in: 1 = display text without era, else era form; out: the day class.
// selector in: weekday-name set 0, 1, 2 (+10: letter era marks); out: weekday 0 = Sunday.
// Only the low bytes of status and selector are read and written.
void DayInfo(int16_t& status, int16_t& selector, const std::string& dateText,
             std::string& displayText);
