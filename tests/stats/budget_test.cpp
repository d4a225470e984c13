// The budget-and-forecast block, the month's bill lines, the time field and the rounding.
#include <climits>
#include <utility>
#include <vector>

#include "state/state.h"
#include "state/tally.h"
#include "stats/stats.h"
#include "stats/stats_fixture.h"
#include "textscreen/output.h"

namespace {

using stats_test::StatsTest;

// Ties are settled by the evenness of the result, not by its sign: 1545 / 10 is 154.5 and gives
// 154, while 515 / 10 is 51.5 and gives 52. The bill and budget tests below rest on these two
// values. A zero denominator yields 0 instead of trapping.
TEST(Rounding, HalvesGoToTheEvenInteger) {
    const struct {
        int64_t numerator, denominator, rounded;
    } cases[] = {{5, 2, 2}, {7, 2, 4},       {-5, 2, -2},   {-7, 2, -4},     {1, 3, 0},
                 {2, 3, 1}, {1545, 10, 154}, {515, 10, 52}, {4850, 29, 167}, {4096, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundedQuotient(c.numerator, c.denominator), c.rounded)
            << c.numerator << " / " << c.denominator;
    }
    // 4850 / 30 is 161.6667 to four places; FixedYen then rounds to whole yen half to even.
    EXPECT_EQ(FixedQuotient(4850, 30), 1616667);
    EXPECT_EQ(FixedQuotient(1, 3), 3333);
    // FixedYen counts ten-thousandths of a yen, so 15000 is 1.5 yen and rounds to 2, and 25000 is
    // 2.5 yen and also rounds to 2.
    const std::pair<FixedYen, int64_t> yen[] = {{5000, 0},    {15000, 2},     {25000, 2},
                                                {-25000, -2}, {1616667, 162}, {-8683333, -868}};
    for (const auto& [fixed, whole] : yen) EXPECT_EQ(FixedToYen(fixed), whole) << fixed;
    // The product keeps only its low 32 bits: 65536 x 65536 is 2^32, which leaves 0, and INT32_MAX
    // x 2 is 2^32 - 2, which reads as -2.
    EXPECT_EQ(Product32(65536, 65536), 0);
    EXPECT_EQ(Product32(INT32_MAX, 2), -2);
}

// The field is two columns of hours and two of minutes, rounded by adding 30 seconds and then
// splitting downward. 3570 s is 59:30 and becomes 1:00. From 359970 s on, the rounded time would
// need a third hour digit, so "99ov" is shown. Negative times keep positive minutes: -2880 s is -1
// h + 12 min, hence "-112".
TEST_F(StatsTest, HoursAndMinutesField) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, " 000"},      {6540, " 149"},   {300, " 005"},   {2909, " 048"},
        {2910, " 049"},   {3570, " 100"},   {87300, "2415"}, {359969, "9959"},
        {359970, "99ov"}, {360000, "99ov"}, {-2880, "-112"}, {-2910, "-112"}};
    for (const auto& [seconds, shown] : cases) {
        Locate(0, 0);
        WriteHoursMinutes(seconds);
        EXPECT_EQ(text(0, 0, 4), shown) << seconds;
    }
}

// One month's settings and the texts expected from them. Each time text is a yen amount at 18
// seconds per yen: 4850 yen is 87300 s, or 24:15.
struct BudgetCase {
    const char* name;
    int32_t target;
    int16_t taxRate;
    int16_t day;
    // Only whole-day charges are given; the month total at index 0 is not set, so the block has to
    // add up the days itself.
    std::vector<std::pair<int, int32_t>> charges;  // day, yen
    // The budget is the target less the taxed basic charge: 10000 - 5150 = 4850. The allowance is
    // a thirtieth of it, and the balance is the allowance up to the selected day less the taxed
    // charges so far.
    const char *budget, *budgetTime, *allowance, *allowanceTime, *balance, *balanceTime;
    // 4 for a balance of zero or more, 2 for a negative one; perDayColour follows the same rule.
    int balanceColour;
    // What is left of the budget, spread over the days after the selected one: with 150 yen spent
    // on day 1, (4850 - 154) / 29 = 161.9, shown as 162.
    const char *perDay, *perDayTime;
    int perDayColour;
    // The charges so far, scaled up to the whole month: 150 yen on day 1 gives 4500 yen, which is
    // 22:30 of calls and a bill of (5000 + 4500) x 1.03 = 9785.
    const char *projectedTime, *projectedBill;
};

TEST_F(StatsTest, BudgetAndForecastFigures) {
    const BudgetCase cases[] = {
        {"defaults",
         10000,
         3,
         1,
         {},
         "  4850",
         "2415",
         "   162",
         " 049",
         "   162",
         " 049",
         4,
         "   167",
         " 050",
         4,
         " 000",
         "  5150"},
        {"tax 5",
         10000,
         5,
         1,
         {},
         "  4750",
         "2345",
         "   158",
         " 048",
         "   158",
         " 047",
         4,
         "   164",
         " 049",
         4,
         " 000",
         "  5250"},
        {"150 with tax rounds to 154",
         10000,
         3,
         1,
         {{1, 150}},
         "  4850",
         "2415",
         "   162",
         " 049",
         "     8",
         " 002",
         4,
         "   162",
         " 049",
         4,
         "2230",
         "  9785"},
        {"50 with tax rounds to 52",
         10000,
         3,
         1,
         {{1, 50}},
         "  4850",
         "2415",
         "   162",
         " 049",
         "   110",
         " 033",
         4,
         "   165",
         " 050",
         4,
         " 730",
         "  6695"},
        {"overspent",
         10000,
         3,
         1,
         {{1, 1000}},
         "  4850",
         "2415",
         "   162",
         " 049",
         "  -868",
         " 420",
         2,
         "   132",
         " 040",
         4,
         "99ov",
         " 36050"},
        {"negative call budget",
         4990,
         3,
         1,
         {},
         "  -160",
         "-112",
         "    -5",
         "-158",
         "    -5",
         " 002",
         2,
         "    -6",
         " 002",
         2,
         " 000",
         "  5150"},
        {"selected day counts, later days do not",
         10000,
         3,
         15,
         {{1, 100},
          {2, 100},
          {3, 100},
          {4, 100},
          {5, 100},
          {6, 100},
          {7, 100},
          {8, 100},
          {9, 100},
          {10, 100},
          {11, 100},
          {12, 100},
          {13, 100},
          {14, 100},
          {15, 100},
          {16, 999}},
         "  4850",
         "2415",
         "   162",
         " 049",
         "   880",
         " 424",
         4,
         "   220",
         " 106",
         4,
         "1500",
         "  8240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the charges of the case before would still count, as a case sets only its
        // own days.
        fresh();
        MonthlyTarget = c.target;
        TaxRate = c.taxRate;
        SelectedDay = c.day;
        for (const auto& [d, yen] : c.charges) BandDayCharge[0][d] = yen;
        ShowStatistics(0);
        EXPECT_EQ(text(51, 4, 6), c.budget);
        EXPECT_EQ(text(46, 4, 4), c.budgetTime);
        EXPECT_EQ(text(51, 5, 6), c.allowance);
        // This time comes from the unrounded allowance, the balance time below from whole yen. At
        // 5 % tax, 4750 / 30 x 18 is 2850 s and shows 48 minutes, but 158 x 18 is 2844 s and shows
        // 47.
        EXPECT_EQ(text(46, 5, 4), c.allowanceTime);
        EXPECT_EQ(text(51, 6, 6), c.balance);
        // The time of a negative balance is shown without its sign: -868 yen gives 15624 s, "
        // 420". Only the colour and the yen figure tell that it is overspent.
        EXPECT_EQ(text(46, 6, 4), c.balanceTime);
        EXPECT_EQ(textColour(51, 6), c.balanceColour);
        EXPECT_EQ(textColour(46, 6), c.balanceColour);
        EXPECT_EQ(text(51, 7, 6), c.perDay);
        EXPECT_EQ(text(46, 7, 4), c.perDayTime);
        EXPECT_EQ(textColour(56, 7), c.perDayColour);
        EXPECT_EQ(text(67, 3, 4), c.projectedTime);
        EXPECT_EQ(text(72, 3, 6), c.projectedBill);
        EXPECT_EQ(textColour(51, 4), 6);
        EXPECT_EQ(textColour(51, 5), 5);
        EXPECT_EQ(textColour(77, 3), 6);
        EXPECT_EQ(PrintAttribute(), -1);
    }
}

// On day 30 of 30 no days remain to divide by. RoundedQuotient would give 0 there, which would
// read as a real allowance, so both fields are filled with asterisks.
TEST_F(StatsTest, LastDayOfTheMonthHasNoAllowancePerRemainingDay) {
    SelectedDay = 30;
    BandDayCharge[0][30] = 300;
    ShowStatistics(0);
    EXPECT_EQ(text(51, 7, 6), "******");
    EXPECT_EQ(text(46, 7, 4), "****");
    EXPECT_EQ(textColour(51, 7), 4);
    EXPECT_EQ(textColour(46, 7), 4);
    // 30 x 161.6667 - 309 = 4541.001 yen; the month runs at 300 yen.
    EXPECT_EQ(text(51, 6, 6), "  4541");
    // (5000 + 300) x 1.03 = 5459.
    EXPECT_EQ(text(72, 3, 6), "  5459");
}

// Tax and total are each rounded from the exact sum, so the lines need not add up: 2 % of 25 is
// 0.5 and shows 0, while 25.5 shows 26. Charges wider than six columns lose their leading digits.
TEST_F(StatsTest, BillLinesCoverTheMonthAndRoundTaxAndTotalApart) {
    const struct {
        int16_t taxRate;
        int32_t basic, charge;
        const char *chargeText, *tax, *total;
    } cases[] = {
        {3, 5000, 0, "     0", "   150", "  5150"},
        {5, 5000, 0, "     0", "   250", "  5250"},
        {2, 25, 0, "     0", "     0", "    26"},
        {3, 5000, 1234, "  1234", "   187", "  6421"},
        {3, 0, 50, "    50", "     2", "    52"},
        {3, 0, 150, "   150", "     4", "   154"},
        {0, 0, 1234567, "234567", "     0", "234567"},
    };
    for (int16_t mode : {9, 10}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << mode << ", tax " << c.taxRate << ", charge " << c.charge);
            fresh();
            TaxRate = c.taxRate;
            BasicCharge = c.basic;
            // Index 0 holds the month's total, which the bill is made from.
            BandDayCharge[0][0] = c.charge;
            BandDaySeconds[0][0] = 6540;
            BandDayCharge[0][1] = 7;  // the selected day's own charge is not the bill's
            ShowStatistics(mode);
            EXPECT_EQ(text(67, 5, 4), " 149");
            EXPECT_EQ(text(67, 7, 4), " 149");
            EXPECT_EQ(text(72, 5, 6), c.chargeText);
            EXPECT_EQ(text(72, 6, 6), c.tax);
            EXPECT_EQ(text(72, 7, 6), c.total);
        }
    }
}

// The modes tried lie next to and between the ones that draw, such as 1, 9, 10 and 20.
TEST_F(StatsTest, UnknownModesDrawNothing) {
    const std::vector<uint8_t> before = screen();
    for (int16_t mode : {-1, 2, 3, 4, 11, 19, 21, 100}) ShowStatistics(mode);
    EXPECT_EQ(screen(), before);
}

}  // namespace
