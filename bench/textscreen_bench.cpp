// Whole-screen text work: 25 rows of 80 characters written with glyph substitution and an
// attribute, the screen's attributes filled, the text screen cleared, and a full-screen
// scroll at the bottom.
#include <benchmark/benchmark.h>

#include <string>

#include "driver/reset.h"
#include "pc98/machine.h"
#include "textscreen/output.h"
#include "textscreen/region.h"

namespace {

void BM_WriteWholeScreen(benchmark::State& state) {
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    ResetProgram();
    std::string row;
    for (int i = 0; i < 80; ++i) row += "0123-45 ABC"[i % 11];
    int code = 0;
    for (auto _ : state) {
        SetGlyphStyle(146);
        SetPrintAttribute(code++ % 2 ? attr::kCyan : attr::kWhite);  // every attribute byte changes
        for (int16_t r = 0; r < 25; ++r) {
            Locate(0, r);
            PrintText(row);
        }
    }
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_WriteWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_ClearAndColourWholeScreen(benchmark::State& state) {
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    ResetProgram();
    for (auto _ : state) {
        ClearScreen(clear::kText);
        FillAttributes(0, 0, 79, 24, attr::kYellow + attr::kReverse);
    }
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_ClearAndColourWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_ScrollOutputUp(benchmark::State& state) {
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    ResetProgram();
    for (auto _ : state) ScrollOutputUp();
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_ScrollOutputUp)->Unit(benchmark::kMicrosecond);

}  // namespace
