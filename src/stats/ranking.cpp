// The ranking of the nets of a period by connection time (modes 7 and 8).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "graphics/graphictext.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "stats/modes.h"
#include "stats/stats.h"
#include "textscreen/output.h"

namespace {

constexpr int16_t kFirstRow = 12, kLastRow = 21;
constexpr int16_t kGreenBar = 4;

// key / 100 rounded down.
int32_t KeySeconds(int32_t key) {
    return key >= 0 ? key / 100 : -((99 - int64_t{key}) / 100);
}

}  // namespace

std::vector<RankedNet> RankNets(int day) {
    // Key of a net: its seconds x 100 + its number, so equal times rank the later net higher.
    const int32_t nets = std::clamp<int32_t>(NextNetIndex - 1, 0, kNets - 1);
    std::array<int32_t, kNets> keys{};
    for (int32_t net = 1; net <= nets; ++net) {
        keys[net] = static_cast<int32_t>(int64_t{Product32(DayNetSeconds[day][net], 100)} + net);
    }
    if (nets > 1) SortAscending(keys.data(), nets);
    std::vector<RankedNet> ranked;
    for (int32_t i = nets; i >= 1; --i) {
        const int32_t seconds = KeySeconds(keys[i]);
        ranked.push_back(
            {static_cast<int32_t>(int64_t{keys[i]} - int64_t{seconds} * 100), seconds});
    }
    return ranked;
}

void ShowRanking(int16_t mode) {
    int d = mode == modes::kDayRanking ? SelectedDay : 0;
    if (d < 0 || d >= kDays) d = 0;  // a day the tally has no column for
    SetGraphicTextColour(4, 0);
    int16_t row = kFirstRow;
    const int32_t total = BandDaySeconds[0][d];
    for (const RankedNet& place : RankNets(d)) {
        if (row > kLastRow) break;
        if (place.seconds == 0) continue;
        const int32_t net = place.net;
        Locate(37, row);
        SetPadWidth(10);
        PrintPlain("");
        SetGraphicTextPosition(37, static_cast<int16_t>(-row));
        DrawGraphicText(NetName(net));
        Locate(67, row);
        WriteHoursMinutes(place.seconds);
        WriteShareRow(row, place.seconds, total, DayNetCalls[d][net], DayNetCharge[d][net],
                      kGreenBar);
        ++row;
    }
    SetGraphicTextColour(7, 10);
}
