// The ranking of the nets by connection time: order, rows and the names as graphic text.
#include <string>
#include <vector>

#include "graphics/graphictext.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/stats.h"
#include "stats/stats_fixture.h"
#include "textscreen/output.h"

namespace {

using stats_test::StatsTest;

struct Net {
    std::string name;
    int32_t seconds;
    int16_t calls;
    int32_t charge;
};

class RankingTest : public StatsTest {
  protected:
    // Nets 1, 2, ... in order of first appearance, all on `day`.
    void addNets(int day, const std::vector<Net>& nets) {
        for (const auto& net : nets) {
            const int n = NextNetIndex++;
            NetNameTable += char(n) + net.name + '\0';
            DayNetSeconds[day][n] = net.seconds;
            DayNetCalls[day][n] = net.calls;
            DayNetCharge[day][n] = net.charge;
            BandDaySeconds[0][day] += net.seconds;
        }
    }
    // The dots of the name cells of each row, from the ranking just drawn.
    std::vector<std::vector<uint8_t>> nameRows() const {
        std::vector<std::vector<uint8_t>> rows;
        for (int row = 12; row <= 21; ++row) rows.push_back(block(37, 10, 16 * row, 16));
        return rows;
    }
    // The same dots as they look with the given names drawn alone.
    std::vector<std::vector<uint8_t>> expectedNameRows(const std::vector<std::string>& names) {
        clearGraphics();
        SetGraphicTextColour(4, 0);
        for (size_t i = 0; i < names.size(); ++i) {
            SetGraphicTextPosition(37, int16_t(-(12 + int(i))));
            DrawGraphicText(names[i]);
        }
        SetGraphicTextColour(7, 10);
        return nameRows();
    }
};

TEST_F(RankingTest, ByTimeLongestFirstLaterNetFirstOnEqualTime) {
    for (int placeholderRow = 12; placeholderRow <= 21; ++placeholderRow) {
        Locate(37, int16_t(placeholderRow));
        PrintPlain("**********");
    }
    addNets(1, {{"ALPHA", 600, 2, 30},
                {"BETA", 900, 1, 20},
                {"GAMMA", 600, 4, 60},
                {"ZERO", 0, 1, 50},
                {"RICH", 300, 1, 999}});
    ShowStatistics(7);
    const struct {
        const char *time, *share, *calls, *charge;
    } rows[] = {{" 015", "  38", "  1 ", "    20"},
                {" 010", "  25", "  4 ", "    60"},
                {" 010", "  25", "  2 ", "    30"},
                {" 005", "  12", "  1 ", "   999"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(37, 12 + i, 10), std::string(10, ' '));
        EXPECT_EQ(text(67, 12 + i, 4), rows[i].time);
        EXPECT_EQ(text(62, 12 + i, 4), rows[i].share);
        EXPECT_EQ(text(48, 12 + i, 4), rows[i].calls);
        EXPECT_EQ(text(72, 12 + i, 6), rows[i].charge);
    }
    EXPECT_EQ(text(37, 16, 10), "**********");  // the 0-second net takes no row
    // Share bars in green: 38 % is 30 dots.
    EXPECT_EQ(dot(445, 200), 4);
    EXPECT_EQ(dot(446, 200), 0);
    const auto drawn = nameRows();
    EXPECT_EQ(drawn, expectedNameRows({"BETA", "GAMMA", "ALPHA", "RICH"}));
}

TEST_F(RankingTest, NamesFoundByPlainByteSearch) {
    // Net 34's number byte is a double quote; names may hold quotes and brackets too.
    std::vector<Net> nets;
    for (int n = 1; n <= 35; ++n) nets.push_back({"N" + std::to_string(n), 0, 1, 10});
    nets[33] = {"Q\"34", 500, 1, 10};
    nets[32] = {"(P33", 400, 1, 10};
    nets[34] = {"R\"(35)", 300, 1, 10};
    nets[0] = {"", 200, 1, 10};
    nets[1] = {"", 100, 1, 10};
    for (int i = 0; i < 10; ++i) nets[1].name += "\x88\x9f";  // 10 kanji, 20 bytes
    addNets(3, nets);
    SelectedDay = 3;
    ShowStatistics(7);
    const auto drawn = nameRows();
    EXPECT_EQ(drawn, expectedNameRows({"Q\"34", "(P33", "R\"(35)", "", nets[1].name}));
}

TEST_F(RankingTest, AtMostTenRowsAndTheMonthForModeEight) {
    std::vector<Net> nets;
    for (int n = 1; n <= 12; ++n) nets.push_back({"M" + std::to_string(n), 60 * n, 1, n});
    addNets(0, nets);
    addNets(2, {{"DAYONLY", 6000, 1, 5}});  // a net of one day only, not of the month
    const std::string belowList = text(37, 22, 41);
    ShowStatistics(8);
    for (int row = 12; row <= 21; ++row) {
        const std::string charge = std::to_string(24 - row);
        EXPECT_EQ(text(72, row, 6), std::string(6 - charge.size(), ' ') + charge) << row;
    }
    EXPECT_EQ(text(37, 22, 41), belowList);
    const auto drawn = nameRows();
    EXPECT_EQ(drawn,
              expectedNameRows({"M12", "M11", "M10", "M9", "M8", "M7", "M6", "M5", "M4", "M3"}));
}

TEST_F(RankingTest, NothingListedWithoutCalls) {
    addNets(1, {{"IDLE", 0, 0, 0}});
    const std::vector<uint8_t> before = screen();
    ShowStatistics(7);
    EXPECT_EQ(screen(), before);
}

}  // namespace
