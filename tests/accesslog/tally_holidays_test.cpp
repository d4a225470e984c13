// Holidays of many years as the user sees them after a tally: the colour of each day's weekday
// name on the day axis and the cheaper band 2 of a midday call; and the tax rate the user
// gives, the same in the forecast and in the bill lines.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "accesslog/fixture.h"
#include "accesslog/logs.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/stats.h"
#include "textscreen/output.h"

using test_logs::Call;
using test_logs::Line;

namespace {

constexpr int kRed = 2, kCyan = 5, kWhite = 7;  // Sunday or holiday, Saturday, working day

struct DayCase {
    int day;
    int colour;
};

struct MonthCase {
    const char* what;
    int year, month;
    std::vector<DayCase> days;
};

class HolidayBandsTest : public accesslog_test::AccessLogTest {
  protected:
    void fresh() {
        TearDown();
        SetUp();
    }
    // Tallies a log of the given calls for the month of `date`, as the main loop starts it.
    void tally(const std::vector<Call>& calls, const std::string& date) {
        std::string log;
        for (const Call& c : calls) log += Line(c);
        writeFile("QOB.LOG", log);
        SelectedDate = date;
        MonthStartOffset = int32_t(log.size());
        TallyMonth();
    }
    // The colours lit in the weekday cell of day d on graphics page 0, below the dot rows
    // the day's label shares with it.
    std::set<int> weekdayColours(int d) const {
        std::set<int> colours;
        for (int y = 352; y < 367; ++y) {
            for (int x = 8 * (d + 3); x < 8 * (d + 4); ++x) {
                int colour = 0;
                for (int p = 0; p < 3; ++p) {
                    if (machine->plane(0, p)[y * 80 + x / 8] & (0x80 >> (x % 8))) colour |= 1 << p;
                }
                if (colour != 0) colours.insert(colour);
            }
        }
        return colours;
    }
    static std::string cells(int column, int row, int n) {
        return pc98::utf8(ReadCells(int16_t(column), int16_t(row), int16_t(n)));
    }
};

TEST_F(HolidayBandsTest, MiddayCallsAreCheapAndNamesRedOnEachYearsHolidays) {
    const MonthCase cases[] = {
        {"1990: Culture Day on a Saturday, the one-off of 12 November, Labour Thanksgiving",
         1990,
         11,
         {{3, kRed}, {4, kRed}, {5, kWhite}, {10, kCyan}, {12, kRed}, {13, kWhite}, {23, kRed}}},
        {"1990: the Emperor's Birthday on a Sunday and its substitute",
         1990,
         12,
         {{22, kCyan}, {23, kRed}, {24, kRed}, {25, kWhite}}},
        {"1996: the first Marine Day, on a Saturday",
         1996,
         7,
         {{19, kWhite}, {20, kRed}, {21, kRed}, {22, kWhite}}},
        {"1996: Respect for the Aged on a Sunday, its substitute, the equinox",
         1996,
         9,
         {{15, kRed}, {16, kRed}, {17, kWhite}, {23, kRed}}},
        {"2019: Showa Day and the citizens' holiday after it",
         2019,
         4,
         {{26, kWhite}, {27, kCyan}, {28, kRed}, {29, kRed}, {30, kRed}}},
        {"2019: the one-off of 1 May, a citizens' holiday, Greenery Day on a Saturday, a "
         "substitute",
         2019,
         5,
         {{1, kRed}, {2, kRed}, {3, kRed}, {4, kRed}, {5, kRed}, {6, kRed}, {7, kWhite}}},
        {"2019: Sports Day on the second Monday, the one-off of 22 October",
         2019,
         10,
         {{14, kRed}, {21, kWhite}, {22, kRed}, {23, kWhite}}},
        {"2019: no Emperor's Birthday", 2019, 12, {{23, kWhite}, {24, kWhite}}},
        {"2020: the Emperor's Birthday in February on a Sunday and its substitute",
         2020,
         2,
         {{11, kRed}, {23, kRed}, {24, kRed}, {25, kWhite}}},
        {"2020: Marine Day and Sports Day moved to 23 and 24 July",
         2020,
         7,
         {{20, kWhite}, {22, kWhite}, {23, kRed}, {24, kRed}, {25, kCyan}}},
        {"2020: Mountain Day moved to 10 August", 2020, 8, {{10, kRed}, {11, kWhite}}},
        {"2020: no Sports Day in October", 2020, 10, {{10, kCyan}, {12, kWhite}}},
        {"2026: the vernal equinox on 20 March", 2026, 3, {{19, kWhite}, {20, kRed}, {23, kWhite}}},
        {"2026: Constitution Day on a Sunday, substitute on the first free day",
         2026,
         5,
         {{3, kRed}, {4, kRed}, {5, kRed}, {6, kRed}, {7, kWhite}}},
        {"2026: Respect for the Aged, citizens' holiday, autumnal equinox",
         2026,
         9,
         {{15, kWhite}, {21, kRed}, {22, kRed}, {23, kRed}, {24, kWhite}}},
        {"2026: 23 December a working day", 2026, 12, {{23, kWhite}, {24, kWhite}, {27, kRed}}},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        std::vector<Call> calls;
        for (const DayCase& d : c.days) {
            Call call;
            call.year = c.year;
            call.month = c.month;
            call.day = d.day;
            call.seconds = 60 + d.day;
            call.yen = 100 + d.day;
            calls.push_back(call);
        }
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-01", c.year, c.month);
        tally(calls, date);

        int32_t cheap = 0;
        for (const DayCase& d : c.days) {
            SCOPED_TRACE(testing::Message() << "day " << d.day);
            const int32_t yen = 100 + d.day;
            const bool inBand2 = d.colour != kWhite;
            EXPECT_EQ(BandDayCharge[0][d.day], yen);
            EXPECT_EQ(BandDayCharge[1][d.day], 0);
            EXPECT_EQ(BandDayCharge[2][d.day], inBand2 ? yen : 0);
            EXPECT_EQ(BandDayCalls[2][d.day], inBand2 ? 1 : 0);
            EXPECT_EQ(weekdayColours(d.day), std::set<int>{d.colour});
            if (inBand2) cheap += yen;
        }
        EXPECT_EQ(BandDayCharge[2][0], cheap);
    }
}

TEST_F(HolidayBandsTest, TaxRateOfTheCommandLineInForecastAndBill) {
    // September 2026 has 30 days and no calls; the log holds only August.
    Call august;
    august.year = 2026;
    august.month = 8;
    august.day = 31;
    TaxRate = 5;
    tally({august}, "2026-09-01");
    ShowStatistics(0);
    EXPECT_EQ(MonthLength, 30);
    EXPECT_EQ(SelectedDay, 1);
    EXPECT_EQ(BandDayCharge[0][0], 0);
    EXPECT_EQ(cells(51, 4, 6), "  4750");  // call budget
    EXPECT_EQ(cells(72, 3, 6), "  5250");  // projected bill
    EXPECT_EQ(cells(72, 6, 6), "   250");  // tax line
    EXPECT_EQ(cells(72, 7, 6), "  5250");  // bill total, as projected
}

}  // namespace
