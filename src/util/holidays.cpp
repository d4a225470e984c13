// The holiday calendar. Dates before 1948-07-20 have the old fixed list (its equinox days
// computed as later, from 1900 on); from then on the holidays follow the national-holiday
// law as it stood on each date: fixed days, n-th Mondays, computed equinox days, the one-off
// holidays, and the substitute (from 1973-04-12) and citizens' (from 1985-12-27) holidays.
#include "util/holidays.h"

#include <cstdint>

namespace {

constexpr int32_t kHolidayLaw = 19480720;          // the law's first day
constexpr int32_t kSubstituteLaw = 19730412;       // Monday after a Sunday holiday
constexpr int32_t kCitizensLaw = 19851227;         // a day between two holidays
constexpr int32_t kSubstituteRevision = 20070101;  // first non-holiday after a Sunday holiday
constexpr int32_t kOld = kHolidayLaw - 1;          // last day of the old list
constexpr int32_t kEver = 99991231;

struct HolidayRule {
    int8_t month;
    int8_t day;        // fixed day of the month, or 0
    int8_t monday;     // when day is 0: the n-th Monday of the month
    int32_t from, to;  // dates YYYYMMDD between which the rule holds
};

constexpr HolidayRule kRules[] = {
    {1, 1, 0, 0, kEver},
    {1, 15, 0, 0, 19991231},
    {1, 0, 2, 20000101, kEver},
    {2, 11, 0, 0, kOld},
    {2, 11, 0, 19670101, kEver},
    {2, 23, 0, 20200101, kEver},
    {4, 29, 0, 0, kEver},
    {5, 3, 0, 0, kEver},
    {5, 4, 0, 0, kOld},
    {5, 4, 0, 20070101, kEver},
    {5, 5, 0, 0, kEver},
    {7, 20, 0, 19960101, 20021231},
    {7, 0, 3, 20030101, 20191231},
    {7, 23, 0, 20200101, 20201231},
    {7, 24, 0, 20200101, 20201231},
    {7, 22, 0, 20210101, 20211231},
    {7, 23, 0, 20210101, 20211231},
    {7, 0, 3, 20220101, kEver},
    {8, 11, 0, 20160101, 20191231},
    {8, 10, 0, 20200101, 20201231},
    {8, 8, 0, 20210101, 20211231},
    {8, 11, 0, 20220101, kEver},
    {9, 15, 0, 0, kOld},
    {9, 15, 0, 19660101, 20021231},
    {9, 0, 3, 20030101, kEver},
    {10, 10, 0, 0, kOld},
    {10, 10, 0, 19660101, 19991231},
    {10, 0, 2, 20000101, 20191231},
    {10, 0, 2, 20220101, kEver},
    {11, 3, 0, 0, kEver},
    {11, 23, 0, 0, kEver},
    {12, 23, 0, 19890101, 20181231},
    // One-off holidays.
    {4, 10, 0, 19590410, 19590410},
    {2, 24, 0, 19890224, 19890224},
    {11, 12, 0, 19901112, 19901112},
    {6, 9, 0, 19930609, 19930609},
    {5, 1, 0, 20190501, 20190501},
    {10, 22, 0, 20191022, 20191022},
};

struct Date {
    int year, month, day;
    int32_t number() const { return int32_t(year) * 10000 + month * 100 + day; }
};

Date PreviousDay(Date d) {
    if (d.day > 1) return {d.year, d.month, d.day - 1};
    if (d.month > 1) return {d.year, d.month - 1, DaysInMonth(d.year, d.month - 1)};
    return {d.year - 1, 12, 31};
}

Date NextDay(Date d) {
    if (d.day < DaysInMonth(d.year, d.month)) return {d.year, d.month, d.day + 1};
    if (d.month < 12) return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

// Equinox day of the month from the astronomical approximation, in millionths of a day
// so that no rounding of floating point can move a day: whole(base + 0.242194 (Y - 1980)
// - whole((Y - leapBase) / 4)), whole() cutting toward zero.
int EquinoxDay(int year, int32_t base, int leapBase) {
    int64_t millionths =
        base + int64_t(242194) * (year - 1980) - int64_t(1000000) * ((year - leapBase) / 4);
    return int(millionths / 1000000);
}

// The equinox days of the post-war list before the law are the astronomical ones from 1900 on,
// as later; before 1900, where the approximation no longer holds, the old rule's.
int SpringEquinox(const Date& d) {
    if (d.year < 1900) return d.year % 4 == 0 ? 20 : 21;
    return d.year >= 1980 ? EquinoxDay(d.year, 20843100, 1980) : EquinoxDay(d.year, 20835700, 1983);
}

int AutumnEquinox(const Date& d) {
    if (d.year < 1900) return 23;
    return d.year >= 1980 ? EquinoxDay(d.year, 23248800, 1980) : EquinoxDay(d.year, 23258800, 1983);
}

bool IsNationalHoliday(const Date& d) {
    if ((d.month == 3 && d.day == SpringEquinox(d)) || (d.month == 9 && d.day == AutumnEquinox(d)))
        return true;
    const int32_t number = d.number();
    const int mondayWeek = Weekday(d.year, d.month, d.day) == 1 ? (d.day - 1) / 7 + 1 : 0;
    for (const HolidayRule& rule : kRules) {
        if (rule.month != d.month || number < rule.from || number > rule.to) continue;
        if (rule.day != 0 ? rule.day == d.day : rule.monday == mondayWeek) return true;
    }
    return false;
}

bool IsSubstituteHoliday(const Date& d) {
    const int32_t number = d.number();
    if (number < kSubstituteLaw) return false;
    // Before the revision only the Monday right after the Sunday; after it, the first day
    // after a run of holidays that holds a Sunday.
    const int reach = number < kSubstituteRevision ? 1 : 7;
    Date q = d;
    for (int k = 1; k <= reach; ++k) {
        q = PreviousDay(q);
        if (!IsNationalHoliday(q)) return false;
        if (Weekday(q.year, q.month, q.day) == 0) return true;
    }
    return false;
}

bool IsCitizensHoliday(const Date& d) {
    const int32_t number = d.number();
    if (number < kCitizensLaw) return false;
    if (number < kSubstituteRevision && Weekday(d.year, d.month, d.day) == 0) return false;
    return IsNationalHoliday(PreviousDay(d)) && IsNationalHoliday(NextDay(d));
}

DayClass WorkOutClass(const Date& d) {
    if (IsNationalHoliday(d)) return kHoliday;
    if (IsSubstituteHoliday(d)) return kSundayOrSubstitute;
    if (IsCitizensHoliday(d)) return kHoliday;
    return kWorkingDay;
}

// The classes of the days of the month last asked about, worked out on their first asking:
// the tally and the day axis ask about every day of the month shown, and the graphs are drawn
// again and again for it.
struct MonthClasses {
    int year = 0, month = 0;    // the month held
    bool known[32] = {};        // whether classes[day] has been worked out
    DayClass classes[32] = {};  // the class of each day 1..31
};
MonthClasses gMonthClasses;

}  // namespace

DayClass HolidayClass(int year, int month, int day) {
    const Date d{year, month, day};
    if (day < 1 || day > 31) return WorkOutClass(d);
    MonthClasses& m = gMonthClasses;
    if (m.year != year || m.month != month) m = MonthClasses{year, month};
    if (!m.known[day]) {
        m.classes[day] = WorkOutClass(d);
        m.known[day] = true;
    }
    return m.classes[day];
}
