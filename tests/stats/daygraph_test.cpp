// The day-of-month graph: heading, day axis and MonthLength; the yen scale and the bars.
#include <set>
#include <string>
#include <vector>

#include "graphics/graphictext.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "stats/stats.h"
#include "stats/stats_fixture.h"

namespace {

using stats_test::StatsTest;

class DayGraphTest : public StatsTest {
  protected:
    // The colours lit in the weekday cell of day d (below the row its label shares).
    std::set<int> weekdayColours(int d) const {
        std::set<int> colours;
        for (int y = 352; y < 367; ++y) {
            for (int x = 8 * (d + 3); x < 8 * (d + 4); ++x) {
                if (dot(x, y) != 0) colours.insert(dot(x, y));
            }
        }
        return colours;
    }
    // Dots of the narrow text at (column, y) as drawn, and as the text drawn alone looks.
    std::vector<uint8_t> drawnText(int column, int columns, int y) const {
        return block(column, columns, y, 15);
    }
    std::vector<uint8_t> expectedText(int column, int columns, int y, const std::string& text) {
        clearGraphics();
        SetGraphicTextColour(7, 10);
        SetGraphicTextPosition(int16_t(column), int16_t(y));
        DrawGraphicText(text);
        return drawnText(column, columns, y);
    }
    void scale(int32_t largestCharge, int day = 4) {
        BandDayCharge[0][day] = largestCharge;
        SetGraphicTextColour(7, 10);
        ShowStatistics(20);
    }
};

TEST_F(DayGraphTest, HeadingAndMonthLength) {
    const struct {
        const char* date;
        const char* heading;
        int16_t days;
    } cases[] = {{"1996-02-10", "1996. 2", 29},
                 {"1995-02-01", "1995. 2", 28},
                 {"1995-06-30", "1995. 6", 30},
                 {"2026-12-01", "2026. 12", 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        fresh();
        SelectedDate = c.date;
        MonthLength = 0;
        ShowStatistics(1);
        EXPECT_EQ(MonthLength, c.days);
        const std::string heading = c.heading;
        EXPECT_EQ(text(14, 12, int(heading.size())), heading);
        EXPECT_FALSE(weekdayColours(c.days).empty());
        EXPECT_TRUE(weekdayColours(c.days + 1).empty());
    }
}

TEST_F(DayGraphTest, WeekdaysColouredByDayClass) {
    // May 1995: the 3rd and 5th are holidays, the 4th a day between two holidays, the 6th a
    // Saturday, the 7th a Sunday.
    SelectedDate = "1995-05-01";
    ShowStatistics(1);
    const std::pair<int, int> cases[] = {{2, 7}, {3, 2}, {4, 2}, {5, 2}, {6, 5}, {7, 2}, {8, 7}};
    for (const auto& [day, colour] : cases) {
        EXPECT_EQ(weekdayColours(day), std::set<int>{colour}) << day;
    }
}

TEST_F(DayGraphTest, AxisOfMonthsOfOtherCenturies) {
    // Months that a two-digit year would take for a month of 1980..2079, or that lie past
    // it: each shows its own weekdays, holidays and length.
    const struct {
        const char* date;
        int16_t days;
        std::vector<std::pair<int, int>> colours;  // day, colour
    } cases[] = {
        {"1930-01-15", 31, {{1, 2}, {2, 7}, {4, 5}, {5, 2}, {6, 7}}},
        {"1900-02-01", 28, {{3, 5}, {4, 2}, {5, 7}}},
        {"2085-01-01", 31, {{1, 2}, {2, 7}, {6, 5}, {7, 2}, {8, 2}, {9, 7}}},
        {"2095-05-15", 31, {{1, 2}, {2, 7}, {3, 2}, {4, 2}, {5, 2}, {6, 7}, {7, 5}}},
        {"2099-12-31", 31, {{26, 5}, {27, 2}, {31, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        fresh();
        SelectedDate = c.date;
        ShowStatistics(1);
        EXPECT_EQ(MonthLength, c.days);
        for (const auto& [day, colour] : c.colours) {
            EXPECT_EQ(weekdayColours(day), std::set<int>{colour}) << day;
        }
    }
}

TEST_F(DayGraphTest, OddDaysShowADotEvenDaysTheirNumber) {
    ShowStatistics(1);
    std::vector<std::vector<uint8_t>> drawn;
    for (int d = 1; d <= 30; ++d) drawn.push_back(drawnText(d + 3, 1, 336));
    for (int d : {1, 2, 9, 10, 29, 30}) {
        const std::string label = d % 2 == 1 ? pc98::sjis("・") : FormatField(2, d, " ");
        EXPECT_EQ(drawn[d - 1], expectedText(d + 3, 1, 336, label)) << d;
    }
}

TEST_F(DayGraphTest, ScaleStepsAndBarHeights) {
    const struct {
        int32_t largest;
        const char* scale;  // the top label
        int top;            // of the largest bar at x = 58; -1: no bar above the baseline
    } cases[] = {
        {0, "   250", -1},           {250, "   250", 220},      {251, "   300", 239},
        {310, "   300", 216},        {311, "   400", 246},      {780, "   750", 215},
        {781, "  1000", 245},        {1000, "  1000", 220},     {1001, "  1100", 230},
        {123456, "123500", 220},     {999899, "999900", 220},   {999900, " 1000k", 220},
        {1234567, " 1235k", 220},    {99999399, "99999k", 220}, {99999400, "  100M", 220},
        {2147483647, " 2147M", 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        fresh();
        scale(c.largest);
        EXPECT_EQ(topmost(58, 2), c.top);
        const auto drawn = drawnText(0, 3, 210);
        EXPECT_EQ(drawn, expectedText(0, 3, 210, c.scale));
    }
}

TEST_F(DayGraphTest, LabelsOfAScaleOfMillionsShareTheirUnit) {
    scale(1234567);  // full scale 1234600 yen
    const char* labels[] = {" 1235k", "  988k", "  741k", "  494k", "  247k"};
    std::vector<std::vector<uint8_t>> drawn;
    for (int k = 0; k < 5; ++k) drawn.push_back(drawnText(0, 3, 210 + 24 * k));
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(drawn[k], expectedText(0, 3, 210 + 24 * k, labels[k])) << k;
    }
}

TEST_F(DayGraphTest, ScaleLabels) {
    BandDayCharge[0][31] = 5000;  // past the month's end: neither scaled nor drawn
    scale(700);
    const char* labels[] = {"   750", "   600", "   450", "   300", "   150"};
    std::vector<std::vector<uint8_t>> drawn;
    for (int k = 0; k < 5; ++k) drawn.push_back(drawnText(0, 3, 210 + 24 * k));
    EXPECT_EQ(dot(34 + 8 * 30, 330), 0);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(drawn[k], expectedText(0, 3, 210 + 24 * k, labels[k])) << k;
    }
}

TEST_F(DayGraphTest, BarsOfADay) {
    BandDayCharge[0][3] = 200;  // 92.8 dots
    BandDayCharge[1][3] = 100;  // 46.4
    BandDayCharge[2][3] = 150;  // 69.6
    scale(0, 1);
    // Total bar 93 dots, band 1 46 over it, band 2 line 70 at x + 5, at x = 50.
    expectDots({{50, 243, 2},
                {53, 243, 2},
                {50, 242, 0},
                {54, 260, 0},
                {50, 290, 5},
                {53, 289, 2},
                {55, 266, 3},
                {55, 265, 0},
                {56, 300, 0}});
    const int x = 50;
    for (int dx = 0; dx < 8; ++dx) EXPECT_EQ(dot(x + dx, 336), 3) << dx;
    // Days without charge still get their baseline piece, to the month's last day.
    expectDots({{34, 336, 3}, {34 + 8 * 29 + 7, 336, 3}, {34 + 8 * 30, 336, 0}, {34, 335, 0}});
}

TEST_F(DayGraphTest, NegativeChargesDrawNothingBelowTheBaseline) {
    for (int b = 0; b < 3; ++b) BandDayCharge[b][3] = -5000;  // a hostile log's day
    ShowStatistics(1);
    const auto axis = block(0, 40, 337, 30);
    scale(240, 4);
    EXPECT_EQ(block(0, 40, 337, 30), axis);
    for (int dx = 0; dx < 8; ++dx) EXPECT_EQ(dot(50 + dx, 336), 3) << dx;
}

}  // namespace
