// Billing periods: their days and dates across a month's and a year's end, and the period
// tally's days, totals and nets taken from both months it touches.
#include "accesslog/period.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "accesslog/fixture.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/stats.h"

namespace {

// A record: YY/MM/DD at 10:00, of `seconds` and `yen`, to `net`.
std::string Record(const char* date, int seconds, int yen, const char* net) {
    char line[100];
    std::snprintf(line, sizeof line, "%s     10:00:00 %02d:%02d:%02d %8d   %s[00-1111-1111]\r\n",
                  date, seconds / 3600, seconds / 60 % 60, seconds % 60, yen, net);
    return line;
}

TEST(BillingPeriod, DaysAndDates) {
    const struct {
        int year, month, day, cycleDay;
        const char *from, *to;
        int index;               // of the day in its period
        const char* previousTo;  // the last day of the period before
    } cases[] = {
        {1995, 3, 10, 1, "1995-03-01", "1995-03-31", 10, "1995-02-28"},
        {1995, 3, 10, 15, "1995-02-15", "1995-03-14", 24, "1995-02-14"},
        {1995, 3, 15, 15, "1995-03-15", "1995-04-14", 1, "1995-03-14"},
        {1995, 12, 31, 28, "1995-12-28", "1996-01-27", 4, "1995-12-27"},
        {1996, 1, 5, 28, "1995-12-28", "1996-01-27", 9, "1995-12-27"},
        {1996, 2, 29, 2, "1996-02-02", "1996-03-01", 28, "1996-02-01"},
        {1996, 3, 1, 2, "1996-02-02", "1996-03-01", 29, "1996-02-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day) + " from day " + std::to_string(c.cycleDay));
        const BillingPeriod p = PeriodHolding(c.year, c.month, c.day, c.cycleDay);
        EXPECT_EQ(PeriodDate(p, 1), c.from);
        EXPECT_EQ(PeriodDate(p, p.length), c.to);
        EXPECT_EQ(PeriodIndex(p, c.day), c.index);
        EXPECT_EQ(PeriodDayOfMonth(p, c.index), c.day);
        const BillingPeriod before = PreviousPeriod(p);
        EXPECT_EQ(PeriodDate(before, before.length), c.previousTo);
    }
}

class PeriodTallyTest : public accesslog_test::AccessLogTest {};

// A period from the 15th of December: the days of both months in order, the year's end
// crossed, the records outside it left out, and a net of both months one net.
TEST_F(PeriodTallyTest, TakesItsDaysFromBothMonths) {
    writeFile("QOB.LOG", Record("95/12/14", 60, 1, "BEFORE") + Record("95/12/15", 600, 10, "A") +
                             Record("95/12/31", 1200, 20, "B") + Record("96/01/01", 1800, 30, "A") +
                             Record("96/01/14", 2400, 40, "C") +
                             Record("96/01/15", 60, 1, "AFTER"));
    TallyPeriod(PeriodFrom(1995, 12, 15));
    EXPECT_EQ(MonthLength, 31);
    EXPECT_EQ(BandDayCalls[0][0], 4);
    EXPECT_EQ(BandDayCharge[0][0], 100);
    EXPECT_EQ(BandDaySeconds[0][0], 6000);
    // Days 1 (Dec 15), 17 (Dec 31), 18 (Jan 1) and 31 (Jan 14).
    for (const auto& [index, yen] : {std::pair{1, 10}, {17, 20}, {18, 30}, {31, 40}, {2, 0}})
        EXPECT_EQ(BandDayCharge[0][index], yen) << "day " << index;
    EXPECT_EQ(HourDaySeconds[10][0], 6000);
    EXPECT_EQ(HourDaySeconds[10][18], 1800);
    ASSERT_EQ(NextNetIndex, 4);
    EXPECT_EQ(NetName(1), "A");
    EXPECT_EQ(NetName(2), "B");
    EXPECT_EQ(NetName(3), "C");
    EXPECT_EQ(DayNetCalls[0][1], 2);
    EXPECT_EQ(DayNetSeconds[0][1], 2400);
    EXPECT_EQ(DayNetCharge[18][1], 30);
    SelectedDay = 17;
    const MoneyFigures money = ComputeMoneyFigures();
    EXPECT_EQ(money.spent, 30);  // the period's days 1..17
    EXPECT_EQ(money.monthCharge, 100);
}

}  // namespace
