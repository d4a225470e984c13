// The month search's key over the 64 KB log window, and a line taken from it.
#include <benchmark/benchmark.h>

#include <string>

#include "pc98/machine.h"
#include "util/strings.h"

namespace {

// The log window filled with call records of one month; the key of another month is not
// in it, so the search walks all 65536 bytes.
void FillLogWindow() {
    const std::string record = "95-03-07 23:15:02 00:03:10    40 NIFTY-Serve      03-5471-5806\r\n";
    for (uint32_t i = 0; i < 0x10000; ++i)
        pc98::poke(pc98::map::kPlaneB + i, uint8_t(record[i % record.size()]));
}

// The month key of a record start, and a worse one whose first byte is in every record.
void BM_FindBytesWholeWindow(benchmark::State& state) {
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    FillLogWindow();
    const std::string key = state.range(0) == 0 ? "\r\n95-04" : "0:00:0";
    for (auto _ : state) benchmark::DoNotOptimize(FindBytes(1, 0xA800, 0, 0x10000, key));
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_FindBytesWholeWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FindBytesAcrossBanks(benchmark::State& state) {
    // A stretch that is not one host run: the byte-by-byte path.
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    for (auto _ : state) benchmark::DoNotOptimize(FindBytes(1, 0xA700, 0, 0x10000, "95-04-"));
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_FindBytesAcrossBanks)->Unit(benchmark::kMicrosecond);

void BM_LineFromMemory(benchmark::State& state) {
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    FillLogWindow();
    for (auto _ : state) benchmark::DoNotOptimize(LineFromMemory(0xA800, 0x0100));
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_LineFromMemory);

}  // namespace
