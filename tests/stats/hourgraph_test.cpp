// The hour-of-day graph: headings, day marker, scale steps, labels and the curve.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "graphics/graphictext.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/stats.h"
#include "stats/stats_fixture.h"
#include "textscreen/output.h"

namespace {

using stats_test::StatsTest;

class HourGraphTest : public StatsTest {
  protected:
    // The dots of the four-character scale label k of a mode as drawn, and as the text
    // drawn alone would look.
    std::vector<uint8_t> label(int16_t mode, int k) const {
        return block(mode == 6 ? 1 : 31, 4, 50 + 20 * k, 16);
    }
    std::vector<uint8_t> expectedLabel(int16_t mode, int k, const std::string& text) {
        clearGraphics();
        SetGraphicTextColour(mode, 11);
        SetGraphicTextPosition(mode == 6 ? 1 : 31, int16_t(50 + 20 * k));
        DrawGraphicText(text);
        return label(mode, k);
    }
    int dayOf(int16_t mode) const { return mode == 6 ? 0 : 15; }
    void selectFifteenth() {
        SelectedDate = "1995-06-15";
        SelectedDay = 15;
    }
};

TEST_F(HourGraphTest, ScaleStepsAndHeights) {
    const struct {
        int32_t seconds;
        const char* topLabel;
        int y;  // of hour 8, at x = 51; -1: on the baseline
    } cases[] = {
        {0, " 100", -1},     {1800, " 100", 118},  {3600, " 100", 60},   {3601, " 300", 137},
        {10740, " 300", 61}, {11340, " 300", 54},  {11400, " 600", 115}, {22200, "1200", 116},
        {86400, "2400", 60}, {172800, "4800", 60}, {216540, "6000", 60}, {216600, "9600", 103},
    };
    for (int16_t mode : {6, 5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.seconds << " s");
            fresh();
            selectFifteenth();
            HourDaySeconds[8][dayOf(mode)] = c.seconds;
            HourDaySeconds[9][mode == 6 ? 15 : 0] = 400000;  // the other curve's day
            ShowStatistics(mode);
            EXPECT_EQ(topmost(51, mode), c.y);
            EXPECT_EQ(label(mode, 0), expectedLabel(mode, 0, c.topLabel));
        }
    }
}

TEST_F(HourGraphTest, LabelsStepBySixths) {
    const struct {
        int32_t seconds;
        std::vector<std::string> labels;
    } cases[] = {
        {0, {" 100", " 050", " 040", " 030", " 020", " 010"}},
        {300000, {"9600", "8000", "6400", "4800", "3200", "1600"}},
        {20000, {" 600", " 500", " 400", " 300", " 200", " 100"}},
    };
    for (int16_t mode : {6, 5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.seconds << " s");
            fresh();
            selectFifteenth();
            HourDaySeconds[12][dayOf(mode)] = c.seconds;
            ShowStatistics(mode);
            std::vector<std::vector<uint8_t>> drawn;
            for (int k = 0; k < 6; ++k) drawn.push_back(label(mode, k));
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(drawn[k], expectedLabel(mode, k, c.labels[k])) << k;
            }
        }
    }
}

TEST_F(HourGraphTest, HoursRunFromEightThroughMidnightWithTheWrapSegment) {
    HourDaySeconds[23][0] = 1800;  // x = 171, y = 118
    HourDaySeconds[0][0] = 3600;   // x = 179, y = 60
    HourDaySeconds[7][0] = 900;    // x = 235, y = 147 (29 dots up)
    ShowStatistics(6);
    EXPECT_EQ(topmost(179, 6), 60);
    EXPECT_EQ(topmost(235, 6), 147);
    // Hour 7 is joined back to hour 8 on the left; the baseline is drawn over the curve.
    expectDots({{171, 118, 6},
                {163, 176, 3},
                {45, 147, 6},
                {51, 176, 3},
                {44, 176, 3},
                {244, 176, 3},
                {43, 176, 0},
                {245, 176, 0},
                {236, 147, 0}});
}

// Calls of -9:00:00 in a hostile log, and hours far beyond the 96-hour scale, draw their
// points at the baseline or at the top of the graph's area (dots 0..279, rows 32..176): no
// dot outside it changes, and the top label keeps the real full scale.
TEST_F(HourGraphTest, CurvesStayInTheGraphsArea) {
    // The dots outside the area, each as x, y and colour.
    auto outside = [this] {
        std::vector<std::vector<int>> dots;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x)
                if (x > 279 || y < 32 || y > 176) dots.push_back({x, y, dot(x, y)});
        return dots;
    };
    // The first dot row of the area in column x in the colour, or -1.
    auto topmostInArea = [this](int x, int colour) {
        for (int y = 32; y <= 176; ++y)
            if (dot(x, y) == colour) return y;
        return -1;
    };
    constexpr int32_t kMinusNine = -9 * 3600, kHuge = 2000000;
    constexpr int32_t kWrapping = 20000000;  // times 116: past 32 bits
    const struct {
        std::vector<std::pair<int, int32_t>> hours;  // hour, seconds
        const char* topLabel;
        int x, top;  // a dot column and its topmost dot of the curve; -1: on the baseline
    } cases[] = {
        {{{23, kMinusNine}}, " 100", 171, -1},
        {{{8, kMinusNine}, {7, kMinusNine}}, " 100", 51, -1},
        {{{22, 1800}, {23, kMinusNine}}, " 100", 163, 118},
        {{{0, kHuge}}, "9600", 179, 32},
        {{{7, kHuge}, {8, kMinusNine}}, "9600", 45, 32},
        {{{12, kHuge}, {13, -kHuge}}, "9600", 83, 32},
        {{{0, kWrapping}}, "9600", 179, 32},
    };
    for (int16_t mode : {6, 5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", hour " << c.hours[0].first);
            fresh();
            selectFifteenth();
            ShowStatistics(1);  // the day axis and heading below the graph
            const auto before = outside();
            for (const auto& [hour, seconds] : c.hours) HourDaySeconds[hour][dayOf(mode)] = seconds;
            ShowStatistics(mode);
            const auto after = outside();
            const auto changed = std::mismatch(before.begin(), before.end(), after.begin());
            EXPECT_TRUE(changed.first == before.end())
                << "dot " << (*changed.second)[0] << "," << (*changed.second)[1] << " is "
                << (*changed.second)[2];
            EXPECT_EQ(topmostInArea(c.x, mode), c.top);
            EXPECT_EQ(label(mode, 0), expectedLabel(mode, 0, c.topLabel));
        }
    }
}

TEST_F(HourGraphTest, MonthHeading) {
    const std::pair<const char*, const char*> cases[] = {{"1995-09-30", " ９月 "},
                                                         {"1995-10-01", " 10月 "},
                                                         {"1995-05-20", " ５月 "},
                                                         {"1995-12-01", " 12月 "}};
    for (const auto& [date, heading] : cases) {
        SCOPED_TRACE(date);
        fresh();
        SelectedDate = date;
        ShowStatistics(6);
        EXPECT_EQ(text(0, 11, 6), heading);
        EXPECT_EQ(textColour(0, 11), 6);
        EXPECT_EQ(textColour(5, 11), 6);
    }
}

TEST_F(HourGraphTest, DayHeadingAndMarker) {
    const struct {
        const char* date;
        bool today;
        const char* heading;
        uint8_t marker;  // attribute byte: vertical line, white or green
    } cases[] = {{"1995-06-15", false, "15日", 0x91},
                 {"1995-06-15", true, "15日", 0xF1},
                 {"1995-06-05", false, " 5日", 0x91}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        fresh();
        SelectedDate = c.date;
        const int day = std::stoi(SelectedDate.substr(8));
        if (c.today) setToday(1995, 6, day);
        FillAttributes(10, 13, 10, 20, 2004);  // an earlier marker
        const uint8_t above = attributeByte(day + 3, 12), below = attributeByte(day + 3, 21);
        ShowStatistics(5);
        EXPECT_EQ(SelectedDay, day);
        EXPECT_EQ(text(31, 11, 4), c.heading);
        EXPECT_EQ(textColour(31, 11), 5);
        for (int row = 13; row <= 20; ++row) {
            EXPECT_EQ(attributeByte(day + 3, row), c.marker) << row;
            if (day + 3 != 10) {
                EXPECT_EQ(attributeByte(10, row), 0x00) << row;
            }
            EXPECT_EQ(attributeByte(4, row), day + 3 == 4 ? c.marker : 0x00) << row;
        }
        EXPECT_EQ(attributeByte(day + 3, 12), above);
        EXPECT_EQ(attributeByte(day + 3, 21), below);
    }
}

}  // namespace
