// The month tally of a full 64 KB window: the month's search from the log's start, the
// window load, the scan with its progress display and every addition, and the graphs.
#include <benchmark/benchmark.h>

#include <string>

#include "accesslog/logs.h"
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

// The share of the graphs that the tally has drawn at its start and end.
void BM_TallyGraphsAlone(benchmark::State& state) {
    TallyBench bench;
    SetUpMonth(bench);
    TallyMonth();
    for (auto _ : state) {
        for (int16_t mode : {1, 6, 5, 7, 9, 20}) ShowStatistics(mode);
    }
    bench.stop();
}
BENCHMARK(BM_TallyGraphsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
