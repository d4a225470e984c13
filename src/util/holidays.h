// Japan's national holidays: the calendar in force on each date (internal to the library).
#pragma once

#include "util/calendar.h"

// kHoliday for a national or citizens' holiday, kSundayOrSubstitute for a substitute
// holiday, kWorkingDay for any other date (weekends are the caller's business).
DayClass HolidayClass(int year, int month, int day);
