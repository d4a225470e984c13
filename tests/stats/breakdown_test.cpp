// The breakdown of the selected day or month by time band: rows, shares, bars and heading.
#include <string>

#include "state/state.h"
#include "state/tally.h"
#include "stats/stats.h"
#include "stats/stats_fixture.h"

namespace {

using stats_test::StatsTest;

void SetDay(int d, int32_t seconds, int32_t nightSeconds, int32_t cheapSeconds, int16_t calls,
            int16_t nightCalls, int32_t charge, int32_t nightCharge) {
    BandDaySeconds[0][d] = seconds;
    BandDaySeconds[1][d] = nightSeconds;
    BandDaySeconds[2][d] = cheapSeconds;
    BandDayCalls[0][d] = calls;
    BandDayCalls[1][d] = nightCalls;
    BandDayCalls[2][d] = nightCalls;
    BandDayCharge[0][d] = charge;
    BandDayCharge[1][d] = nightCharge;
    BandDayCharge[2][d] = nightCharge;
}

TEST_F(StatsTest, DayWhollyInBandOne) {
    SelectedDate = "1995-06-05";
    SelectedDay = 5;
    SetDay(5, 3600, 3600, 3600, 1234, 1234, 40, 40);
    SetDay(0, 7200, 3600, 3600, 1300, 1234, 90, 40);  // the month must not show here
    ShowStatistics(9);
    // Row 9 (outside band 1), row 10 (band 1), row 22 (the day).
    expectRow(9, " 000", "   0", "  0 ", "     0");
    expectRow(10, " 100", " 100", "234 ", "    40");
    expectRow(22, " 100", " 100", "234 ", "    40");
    // A 100 % bar is 80 dots from the axis; the total bar is all band 1 after the axis, and
    // the axis runs from row 9 to row 22.
    expectDots({{494, 168, 5},
                {495, 168, 0},
                {416, 150, 0},
                {416, 360, 5},
                {494, 363, 5},
                {495, 360, 0},
                {416, 364, 0},
                {415, 144, 5},
                {415, 367, 5},
                {415, 143, 0},
                {415, 368, 0}});
}

TEST_F(StatsTest, SharesAreRoundedApartAndSetTheBars) {
    const struct {
        int32_t seconds, night, cheap;
        const char *dayShare, *nightShare, *cheapShare;
        int dayWidth, nightWidth;
    } cases[] = {
        {3000, 2000, 2000, "  33", "  67", "  67", 26, 53},
        {800, 700, 700, "  12", "  88", "  88", 9, 69},
        {1000, 500, 0, "  50", "  50", "   0", 39, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        fresh();
        SetDay(1, c.seconds, c.night, c.cheap, 3, 1, 30, 10);
        ShowStatistics(9);
        EXPECT_EQ(text(62, 9, 4), c.dayShare);
        EXPECT_EQ(text(62, 10, 4), c.nightShare);
        EXPECT_EQ(text(62, 11, 4), c.cheapShare);
        EXPECT_EQ(dot(415 + c.dayWidth, 152), 2);
        EXPECT_EQ(dot(416 + c.dayWidth, 152), 0);
        EXPECT_EQ(dot(415 + c.nightWidth, 168), 5);
        EXPECT_EQ(dot(416 + c.nightWidth, 168), 0);
        EXPECT_EQ(dot(416, 184), c.cheap == 0 ? 0 : 6);
        // Total bar: red for the share outside band 1, cyan for the rest.
        EXPECT_EQ(dot(415 + c.dayWidth, 360), 2);
        EXPECT_EQ(dot(416 + c.dayWidth, 360), 5);
        EXPECT_EQ(text(48, 9, 4), "  2 ");
        EXPECT_EQ(text(72, 9, 6), "    20");
    }
}

TEST_F(StatsTest, SharesBeyondTheirRangeKeepTheBarsInThePanel) {
    // Negative durations of a hostile log give shares below 0 and above 100: the figures say
    // so, the bars end at the axis and at the 100 % width.
    const struct {
        int32_t seconds, night;
        const char *dayShare, *nightShare;
        int fullBarY;  // a dot row of the bar drawn at 100 %
    } cases[] = {
        {1000, -500, " 150", " -50", 152},
        {-1000, 500, " 150", " -50", 152},
        {-1000, -3000, "-200", " 300", 168},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        fresh();
        SetDay(1, c.seconds, c.night, 0, 3, 1, 30, 10);
        ShowStatistics(9);
        EXPECT_EQ(text(62, 9, 4), c.dayShare);
        EXPECT_EQ(text(62, 10, 4), c.nightShare);
        for (int y : {152, 168, 360}) {
            for (int x = 0; x < 415; ++x) ASSERT_EQ(dot(x, y), 0) << x << "," << y;
            for (int x = 415 + 80; x < 640; ++x) ASSERT_EQ(dot(x, y), 0) << x << "," << y;
        }
        EXPECT_NE(dot(415 + 79, c.fullBarY), 0);
    }
}

TEST_F(StatsTest, PeriodHeadingAndColour) {
    const struct {
        const char* date;
        bool today;
        int16_t mode;
        const char* heading;
        int colour;
    } cases[] = {
        {"1995-06-15", true, 9, "１５日", 7},   {"1995-06-15", false, 9, "１５日", 5},
        {"1995-06-05", false, 9, "　５日", 5},  {"1995-05-15", true, 10, "　５月", 6},
        {"1995-12-15", false, 10, "１２月", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        fresh();
        SelectedDate = c.date;
        SelectedDay = int16_t(std::stoi(SelectedDate.substr(8)));
        if (c.today) setToday(1995, std::stoi(SelectedDate.substr(5, 2)), SelectedDay);
        ShowStatistics(c.mode);
        EXPECT_EQ(text(37, 22, 6), c.heading);
        EXPECT_EQ(textColour(37, 22), c.colour);
        EXPECT_EQ(textColour(77, 22), c.colour);
        EXPECT_EQ(textColour(36, 22), 0);
    }
}

TEST_F(StatsTest, PeriodWithoutCalls) {
    const std::string shareCells = text(62, 22, 4);
    ShowStatistics(9);
    for (int row : {9, 10, 11}) {
        expectRow(row, " 000", "   0", "  0 ", "     0");
        EXPECT_EQ(dot(416, 16 * row + 8), 0) << row;
    }
    EXPECT_EQ(text(67, 22, 4), " 000");
    EXPECT_EQ(text(62, 22, 4), shareCells);  // no " 100"
    EXPECT_EQ(dot(416, 360), 0);
    EXPECT_EQ(dot(415, 360), 5);
}

TEST_F(StatsTest, MonthBreakdownUsesTheMonthTotals) {
    SetDay(1, 100, 0, 0, 1, 0, 10, 0);
    SetDay(0, 4000, 1000, 3000, 9, 2, 900, 100);
    ShowStatistics(10);
    expectRow(22, " 107", nullptr, "  9 ", "   900");
    expectRow(9, " 050", "  75", "  7 ", "   800");
    EXPECT_EQ(text(62, 11, 4), "  75");
}

}  // namespace
