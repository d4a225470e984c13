// The calendar: validity (1868..2099), weekday, day class and a 12-character display text.
#pragma once

#include <cstdint>
#include <string>

// The years the calendar knows: from the first of the era calendar to the last of the DOS
// clock (the equinox formulas of the holiday law hold that far).
constexpr int16_t kFirstCalendarYear = 1868, kLastCalendarYear = 2099;

// The years a log's two-digit years stand for: 80..99 are 1980..1999, 00..79 2000..2079.
constexpr int kFirstLogYear = 1980, kLastLogYear = 2079;
constexpr int LogYear(int twoDigits) {
    return twoDigits < kFirstLogYear % 100 ? 2000 + twoDigits : 1900 + twoDigits;
}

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
// A date that is not read as a valid date of 1868..2099 gives kNoSuchDate and leaves
// selector and displayText as they were.
// The era marks of the kanji set are the machine's Meiji, Taisho and Showa characters and
// the program's own Heisei (EBCEh) and Reiwa (EBCFh, JIS 7651h) characters.
void DayInfo(int16_t& status, int16_t& selector, const std::string& dateText,
             std::string& displayText);

// Days of the month in the Gregorian calendar.
int DaysInMonth(int year, int month);
// 0 = Sunday .. 6 = Saturday.
int Weekday(int year, int month, int day);
