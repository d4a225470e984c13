// The month tally of a full 64 KB window: the month's search from the log's start, the
// window load, the scan with its progress display and every addition, and the graphs; then
// each of its parts alone: the search, the clear of the window's planes, the graphs and the
// window's load and scan; and the tally as the month report runs it, without drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "accesslog/logs.h"
#include "accesslog/monthsearch.h"
#include "accesslog/record.h"
#include "accesslog/tally.h"
#include "driver/reset.h"
#include "graphics/pages.h"
#include "state/state.h"
#include "stats/stats.h"
#include "support/fixture.h"
#include "textscreen/output.h"

namespace {

class TallyBench : public testing_support::MachineTest {
  public:
    void TestBody() override {}
    void start() { SetUp(); }
    void stop() { TearDown(); }
    using MachineTest::writeFile;
};

// A month of about 1000 calls to a dozen nets at every hour that fills the window, then
// the next month.
std::string FullWindowLog() {
    std::string log;
    for (int i = 0; log.size() < 66000; ++i) {
        test_logs::Call c;
        if (log.size() > 65536 - 70) c.month = 4;
        c.day = 1 + i % 31;
        c.hour = i % 24;
        c.minute = i % 60;
        c.seconds = 30 + i % 900;
        c.yen = 10 + i % 200;
        c.net = "NET-" + std::to_string(i % 12);
        log += test_logs::Line(c);
    }
    return log;
}

void SetUpMonth(TallyBench& bench) {
    bench.start();
    ResetProgram();
    bench.writeFile("QOB.LOG", FullWindowLog());
    SelectedDate = "1995-03-10";
    MonthStartOffset = 0;
}

void BM_TallyMonthFullWindow(benchmark::State& state) {
    TallyBench bench;
    SetUpMonth(bench);
    for (auto _ : state) {
        MonthStartOffset = 0;
        TallyMonth();
    }
    bench.stop();
}
BENCHMARK(BM_TallyMonthFullWindow)->Unit(benchmark::kMicrosecond);

// The tally's parts besides its scan, as it runs them: the month's search in the log, the
// clear of the planes that hold the window, and the graphs drawn at its start and end.
void SearchMonth() {
    SetDrawPage(1);
    {
        const LogKeptOpen log;
        benchmark::DoNotOptimize(FindMonthStart(MonthKey(SelectedDate)));
    }
    SetDrawPage(0);
}
void ClearWindowPlanes() {
    SetDrawPage(1);
    ClearScreen(clear::kPlanes + clear::kPlaneB + clear::kPlaneR);
    SetDrawPage(0);
}
void DrawTallyGraphs() {
    for (int16_t mode : {modes::kDayAxis, modes::kMonthHours, modes::kDayHours, modes::kDayRanking,
                         modes::kDayBreakdown, modes::kDayBars})
        ShowStatistics(mode);
}

// One part alone, on the tallied month.
void BM_TallyPart(benchmark::State& state, void (*part)()) {
    TallyBench bench;
    SetUpMonth(bench);
    TallyMonth();
    for (auto _ : state) part();
    bench.stop();
}
BENCHMARK_CAPTURE(BM_TallyPart, search, SearchMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TallyPart, planeclear, ClearWindowPlanes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TallyPart, graphs, DrawTallyGraphs)->Unit(benchmark::kMicrosecond);

// The window's load and scan, with the progress display and every addition: the program
// runs them only inside the tally, so each iteration times the whole tally and takes from it
// the search, the plane clear and the graphs timed alone just before it.
void BM_TallyWindowScan(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TallyBench bench;
    SetUpMonth(bench);
    TallyMonth();
    for (auto _ : state) {
        const auto start = Clock::now();
        SearchMonth();
        ClearWindowPlanes();
        DrawTallyGraphs();
        const auto parts = Clock::now();
        MonthStartOffset = 0;
        TallyMonth();
        const auto end = Clock::now();
        const std::chrono::duration<double> scan = (end - parts) - (parts - start);
        state.SetIterationTime(std::max(0.0, scan.count()));
    }
    bench.stop();
}
BENCHMARK(BM_TallyWindowScan)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The tally as the month report runs it: the search, the plane clear, the window's load and
// the scan, with no progress, day axis or graphs drawn.
void BM_TallyMonthUndrawn(benchmark::State& state) {
    TallyBench bench;
    SetUpMonth(bench);
    TallyDrawn = false;
    for (auto _ : state) {
        MonthStartOffset = 0;
        TallyMonth();
    }
    bench.stop();
}
BENCHMARK(BM_TallyMonthUndrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
