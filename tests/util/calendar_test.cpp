// DayInfo: validity, weekday, day classes under the holiday law of each year, display text.
#include "util/calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs DayInfo over tables of dates and compares what it hands back. Its status and selector work
// both ways: they go in as display options and come out as the day class and the weekday, so each
// call here starts from freshly set variables. Three parameterized suites cover class and weekday,
// the accepted ways of writing a date, and the display text. Single tests then cover the high
// bytes of the two words, a date that does not exist, and independence from earlier calls.
struct DayCase {
    const char* date;
    // 0 is no such date, 2 a Sunday or substitute holiday, 3 a holiday, 5 a Saturday and 7 a
    // working day. A holiday outranks the weekday: 1990-12-23 is a Sunday and 2000-01-01 a
    // Saturday, and both are 3. A substitute can fall later than Monday: 2026-05-06 is a Wednesday
    // with class 2, because 3 May is a Sunday and 4 and 5 May are holidays themselves.
    int16_t dayClass;
    // 0 is Sunday and 6 Saturday.
    int16_t weekday;  // checked when the date exists
};

class DayClassTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayClassTest, ClassAndWeekday) {
    const DayCase& c = GetParam();
    // Status 0 and selector 2 only shape the text, which is not looked at here.
    int16_t status = 0, selector = 2;
    std::string text;
    DayInfo(status, selector, c.date, text);
    EXPECT_EQ(status, c.dayClass) << c.date;
    // For a date that does not exist the selector is left as it was, so the 0 in those rows is not
    // compared.
    if (c.dayClass != kNoSuchDate) {
        EXPECT_EQ(selector, c.weekday) << c.date;
    }
}

// Validity: the years 1868..2099, month lengths with the leap-year rule.
INSTANTIATE_TEST_SUITE_P(Validity, DayClassTest,
                         ::testing::Values(DayCase{"1868-01-01", 3, 3}, DayCase{"1867-12-31", 0, 0},
                                           DayCase{"2087-12-31", 7, 3}, DayCase{"2088-01-01", 3, 4},
                                           DayCase{"2099-12-31", 7, 4}, DayCase{"2100-01-01", 0, 0},
                                           DayCase{"2000-02-29", 7, 2}, DayCase{"1900-02-29", 0, 0},
                                           DayCase{"1996-02-30", 0, 0}, DayCase{"2026-04-31", 0, 0},
                                           DayCase{"2026-13-01", 0, 0}, DayCase{"2026-00-10", 0, 0},
                                           DayCase{"2026-01-00", 0, 0}, DayCase{"1995-03", 0, 0},
                                           DayCase{"", 0, 0}));

// The holiday law as it stood on each date.
INSTANTIATE_TEST_SUITE_P(
    Holidays, DayClassTest,
    ::testing::Values(
        // Fixed days, their starts and ends.
        DayCase{"2000-01-01", 3, 6}, DayCase{"1995-05-04", 3, 4}, DayCase{"1988-12-23", 7, 5},
        DayCase{"1990-12-23", 3, 0}, DayCase{"2026-12-23", 7, 3}, DayCase{"2019-12-23", 7, 1},
        DayCase{"2020-02-24", 2, 1}, DayCase{"2019-02-23", 5, 6}, DayCase{"1967-02-11", 3, 6},
        DayCase{"1966-02-11", 7, 5}, DayCase{"1966-09-15", 3, 4}, DayCase{"1965-09-15", 7, 3},
        DayCase{"2016-08-11", 3, 4}, DayCase{"2015-08-11", 7, 2}, DayCase{"1999-10-10", 3, 0},
        DayCase{"1998-10-12", 7, 1},
        // Moved to Mondays.
        DayCase{"1999-01-15", 3, 5}, DayCase{"2000-01-15", 5, 6}, DayCase{"2000-01-10", 3, 1},
        DayCase{"2003-07-21", 3, 1}, DayCase{"2003-09-15", 3, 1}, DayCase{"2019-10-14", 3, 1},
        DayCase{"2022-10-10", 3, 1},
        // The years of the games: moved days, none in October 2020.
        DayCase{"2020-07-23", 3, 4}, DayCase{"2020-07-24", 3, 5}, DayCase{"2020-08-10", 3, 1},
        DayCase{"2020-08-11", 7, 2}, DayCase{"2020-10-12", 7, 1}, DayCase{"2021-07-22", 3, 4},
        DayCase{"2021-08-09", 2, 1},
        // One-off holidays.
        DayCase{"1959-04-10", 3, 5}, DayCase{"1989-02-24", 3, 5}, DayCase{"1990-11-12", 3, 1},
        DayCase{"1993-06-09", 3, 3}, DayCase{"2019-05-01", 3, 3}, DayCase{"2019-10-22", 3, 2},
        // Equinox days.
        DayCase{"1995-03-21", 3, 2}, DayCase{"1995-03-20", 7, 1}, DayCase{"1996-03-20", 3, 3},
        DayCase{"1995-09-23", 3, 6}, DayCase{"2012-09-22", 3, 6}, DayCase{"1960-03-20", 3, 0},
        DayCase{"1960-03-21", 7, 1}, DayCase{"1979-09-24", 3, 1}, DayCase{"1979-09-23", 2, 0},
        DayCase{"2026-03-20", 3, 5}, DayCase{"2026-09-23", 3, 3}, DayCase{"1948-09-23", 3, 4},
        DayCase{"2088-03-20", 3, 6}, DayCase{"2099-09-21", 3, 1}, DayCase{"2088-09-22", 3, 3},
        DayCase{"2099-03-20", 3, 5}, DayCase{"2099-09-23", 3, 3}, DayCase{"2099-09-22", 3, 2},
        // Substitute holidays: none before 1973-04-12, the Monday until 2006, then the
        // first day that is not a holiday.
        DayCase{"1970-05-04", 7, 1}, DayCase{"1973-04-30", 2, 1}, DayCase{"1995-01-16", 2, 1},
        DayCase{"1987-05-04", 2, 1}, DayCase{"1990-12-24", 2, 1}, DayCase{"2006-01-02", 2, 1},
        DayCase{"2007-04-30", 2, 1}, DayCase{"2008-05-06", 2, 2}, DayCase{"2019-05-06", 2, 1},
        DayCase{"2026-05-06", 2, 3}, DayCase{"2018-12-24", 2, 1},
        // Citizens' holidays: from 1985-12-27, no Sunday before 2007.
        DayCase{"1985-05-04", 5, 6}, DayCase{"1988-05-04", 3, 3}, DayCase{"1986-05-04", 2, 0},
        DayCase{"2019-04-30", 3, 2}, DayCase{"2019-05-02", 3, 4}, DayCase{"2009-09-22", 3, 2},
        DayCase{"2026-09-21", 3, 1}, DayCase{"2026-09-22", 3, 2},
        // Before the law: the old list.
        DayCase{"1947-03-21", 3, 5}, DayCase{"1948-05-04", 3, 2}, DayCase{"1949-05-04", 7, 3},
        // Its equinox days are the astronomical ones, as later (1932: the 21st, 1935: the 24th).
        DayCase{"1932-03-21", 3, 1}, DayCase{"1932-03-20", 2, 0}, DayCase{"1935-09-24", 3, 2},
        DayCase{"1935-09-23", 7, 1}));

struct FormCase {
    const char* text;
    // Month and day are padded with a blank to two places, so 7 March reads " 3/ 7".
    const char* plainDisplay;  // status 1, selector 1
};

class DateFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(DateFormTest, ReadsEveryForm) {
    // Status 1 asks for the four-digit year and selector 1 for two-letter weekdays. Both are
    // overwritten by the call.
    int16_t status = 1, selector = 1;
    std::string display;
    DayInfo(status, selector, GetParam().text, display);
    // A form that is not understood would come back as no such date, with the display still empty.
    EXPECT_NE(status, kNoSuchDate) << GetParam().text;
    EXPECT_EQ(display, GetParam().plainDisplay) << GetParam().text;
}

// The year may have two or four digits, the hyphens may be missing, and blanks may stand before or
// after. Two-digit years turn over at 80: 79 is read as 2079, 80 as 1980 and 07 as 2007.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateFormTest,
    ::testing::Values(FormCase{"1995-03-07", "1995. 3/ 7Tu"}, FormCase{"19950307", "1995. 3/ 7Tu"},
                      FormCase{"95-03-07", "1995. 3/ 7Tu"}, FormCase{"950307  ", "1995. 3/ 7Tu"},
                      FormCase{"  950307", "1995. 3/ 7Tu"}, FormCase{"  95-03-07", "1995. 3/ 7Tu"},
                      FormCase{"07-03-07", "2007. 3/ 7We"}, FormCase{"79-12-31", "2079.12/31Su"},
                      FormCase{"80-01-01", "1980. 1/ 1Tu"},
                      FormCase{"2001-10-10", "2001.10/10We"}));

struct DisplayCase {
    const char* date;
    // 0 shows the era and the year within it, 1 the four-digit year.
    int16_t status;
    // The units digit picks the weekday form: 1 gives two letters, 0 and 2 give different two-byte
    // codes, and 5 and 6 act like 2. In era displays, 10 or more writes the era as a letter and a
    // full stop, less than 10 as a two-byte code. So 12 on 1995-03-07 starts with "H." and ends in
    // the same bytes as selector 5.
    int16_t selector;
    const char* display;
};

class DisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTextTest, TwelveBytes) {
    const DisplayCase& c = GetParam();
    int16_t status = c.status, selector = c.selector;
    std::string display;
    DayInfo(status, selector, c.date, display);
    EXPECT_EQ(display, c.display) << c.date;
    // The size counts bytes, and both layouts come to 12: era 2, year 2, stop 1, month 2, slash 1,
    // day 2, weekday 2, or a year of 4 in place of era and year.
    EXPECT_EQ(display.size(), 12u);
}

// A literal is split where a digit follows a hex escape, since the compiler would take the digits
// into the escape: \x8F63 would be one escape and not a byte followed by "63". The era's first
// year is 1, so 1926-12-25 gives "S. 1", and 1995 gives year 7.
INSTANTIATE_TEST_SUITE_P(
    Eras, DisplayTextTest,
    ::testing::Values(DisplayCase{"1995-03-07", 0, 12, "H. 7. 3/ 7\x89\xCE"},
                      DisplayCase{"1995-03-07", 1, 1, "1995. 3/ 7Tu"},
                      DisplayCase{"1995-03-07", 0, 0, "\xEB\xCE 7. 3/ 7\xEB\xA1"},
                      DisplayCase{"1995-03-07", 0, 5, "\xEB\xCE 7. 3/ 7\x89\xCE"},
                      DisplayCase{"1995-03-07", 0, 10, "H. 7. 3/ 7\xEB\xA1"},
                      DisplayCase{"1989-01-08", 0, 1, "\xEB\xCE 1. 1/ 8Su"},
                      DisplayCase{"1988-12-31", 0, 1,
                                  "\x87\x8F"
                                  "63.12/31Sa"},
                      DisplayCase{"1926-12-25", 0, 11, "S. 1.12/25Sa"},
                      DisplayCase{"1912-07-30", 0, 11, "T. 1. 7/30Tu"},
                      DisplayCase{"1911-12-31", 0, 1,
                                  "\x87\x8D"
                                  "44.12/31Su"},
                      DisplayCase{"1925-01-01", 0, 1,
                                  "\x87\x8E"
                                  "14. 1/ 1Th"},
                      DisplayCase{"1868-01-01", 0, 11, "M. 1. 1/ 1We"},
                      DisplayCase{"1868-01-01", 0, 1, "\x87\x8D 1. 1/ 1We"},
                      DisplayCase{"2018-12-31", 0, 11, "H.30.12/31Mo"},
                      DisplayCase{"2019-04-30", 0, 11, "R. 1. 4/30Tu"},
                      DisplayCase{"2019-05-01", 0, 11, "R. 1. 5/ 1We"},
                      DisplayCase{"2026-12-20", 0, 1, "\xEB\xCF 8.12/20Su"},
                      DisplayCase{"2087-12-31", 0, 16, "R.69.12/31\x90\x85"},
                      DisplayCase{"2099-12-31", 0, 11, "R.81.12/31Th"},
                      DisplayCase{"2005-01-01", 1, 2, "2005. 1/ 1\x93\x79"}));

TEST(DayInfoTest, ReadsAndWritesOnlyTheLowBytes) {
    int16_t status = 0x0101, selector = 0x0301;  // no era, letter weekdays
    std::string display;
    DayInfo(status, selector, "1995-03-07", display);
    // The low byte becomes class 7, a working day, and the high byte 01h survives.
    EXPECT_EQ(status, 0x0107);
    // Likewise 03h stays above weekday 2, Tuesday.
    EXPECT_EQ(selector, 0x0302);
    EXPECT_EQ(display, "1995. 3/ 7Tu");
}

// Status is the one output that changes, so a caller must look at it before using the weekday or
// the text.
TEST(DayInfoTest, NoSuchDateLeavesTheRestAlone) {
    int16_t status = 0, selector = 2;
    std::string display = "unchanged";
    DayInfo(status, selector, "1995-02-29", display);
    EXPECT_EQ(status, kNoSuchDate);
    EXPECT_EQ(selector, 2);
    EXPECT_EQ(display, "unchanged");
}

}  // namespace

namespace {

// A day's class does not depend on what was asked before it: every day of three years asked
// month by month, then day by day across the years and months, gives the same classes.
TEST(DayClassOrderTest, SameClassWhateverWasAskedBefore) {
    // The variables are new on each call, so a difference between the passes can come only from
    // something DayInfo keeps itself. The date goes in as six digits and a blank: 2019-01-05 is
    // "190105 ", and year 19 is read as 2019.
    auto classOf = [](int year, int month, int day) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d%02d%02d ", year % 100, month, day);
        int16_t status = 0, selector = 2;
        std::string text;
        DayInfo(status, selector, date, text);
        return status;
    };
    // Sized 13 and 32 so that months and days index directly from 1.
    int16_t byMonth[3][13][32] = {};
    // Days such as 31 April are asked too, and their no-such-date result is compared like the
    // others.
    for (int y = 0; y < 3; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) byMonth[y][m][d] = classOf(2019 + y, m, d);
    int holidays = 0;
    // The year is now the innermost loop, so it changes with every call: 2019, 2020, 2021, then
    // 2019 again for the next month. A result kept for the wrong year or month would show as a
    // difference.
    for (int d = 1; d <= 31; ++d)
        for (int m = 1; m <= 12; ++m)
            for (int y = 0; y < 3; ++y) {
                EXPECT_EQ(classOf(2019 + y, m, d), byMonth[y][m][d])
                    << 2019 + y << "-" << m << "-" << d;
                holidays += byMonth[y][m][d] == kHoliday;
            }
    // Without this count the test would also pass if both passes gave the same constant class.
    EXPECT_GT(holidays, 40) << "the years hold their holidays";
}

}  // namespace
