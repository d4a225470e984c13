// A complete redraw after a day move inside the tallied month: the right-hand and upper-left
// areas restored, then the hour graphs, the day's ranking and breakdown and the budget block.
#include <benchmark/benchmark.h>

#include <string>

#include "accesslog/tally.h"
#include "driver/reset.h"
#include "driver/savearea.h"
#include "graphics/graphictext.h"
#include "pc98/machine.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "stats/stats.h"
#include "textscreen/output.h"

namespace {

// A busy invented month of June 1995: 30 days, calls in every hour, 12 nets.
void FillMonth() {
    ClearTally();
    for (int net = 1; net <= 12; ++net) {
        // An entry is one index byte, the name and a closing NUL: net 1 gives byte 1, "NET-1",
        // NUL.
        NetNameTable += char(net) + std::string("NET-") + std::to_string(net) + '\0';
    }
    NextNetIndex = 13;
    for (int day = 1; day <= 30; ++day) {
        for (int hour = 0; hour < kHours; ++hour) {
            // Whole minutes from 0 to 49: day 1, hour 0 gives 7 minutes, 420 seconds and a charge
            // of 23. Day 1, hour 11 gives 0 seconds, yet still counts as a call.
            const int32_t seconds = 60 * ((day * 7 + hour * 13) % 50);
            const int net = 1 + (day + hour) % 12;
            const int32_t charge = seconds / 18;
            // Band 1 takes hours 23 to 6; band 2 adds hours 7 and 22. Band 0 takes every hour.
            const int band1 = hour == 23 || hour <= 6, band2 = band1 || hour < 8 || hour > 21;
            // Each call is added twice, so that index 0 holds the month's sums beside those of the
            // days.
            for (int d : {0, day}) {
                HourDaySeconds[hour][d] += seconds;
                DayNetSeconds[d][net] += seconds;
                DayNetCalls[d][net] += 1;
                DayNetCharge[d][net] += charge;
                for (int band = 0; band < kBands; ++band) {
                    if (band == 1 && !band1) continue;
                    if (band == 2 && !band2) continue;
                    BandDaySeconds[band][d] += seconds;
                    BandDayCharge[band][d] += charge;
                    BandDayCalls[band][d] += 1;
                }
            }
        }
    }
}

void BM_DayRedraw(benchmark::State& state) {
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    ResetProgram();
    SelectedDate = "1995-06-01";
    ShowStatistics(1);
    FillMonth();
    ShowStatistics(20);
    SaveArea(0, 2, 34, 10);
    SaveArea(37, 9, 77, 22);
    SaveArea(0, 12, 34, 22);
    int day = 1;
    for (auto _ : state) {
        // Starts at day 2 and wraps from 30 to 1, so the date never leaves the filled days.
        day = day % 30 + 1;
        SelectedDate = "1995-06-" + FormatField(2, day, "0");
        SetGlyphStyle(GlyphStyleA);
        // Set anew on each pass, so both restores start from the same level.
        SaveLevel = 2;
        RestoreArea();
        RestoreArea();
        for (int16_t mode : {6, 5, 7, 9, 0}) ShowStatistics(mode);
    }
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_DayRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, which runs the benchmarks registered in the files linked with it.
BENCHMARK_MAIN();
