// Whole-screen text work: 25 rows of 80 characters written with glyph substitution and an
// attribute, the screen's attributes filled, the text screen cleared, and a full-screen
// scroll at the bottom.
#include <benchmark/benchmark.h>

#include <string>

#include "pc98/machine.h"
#include "textscreen/output.h"
#include "textscreen/region.h"

namespace {

void BM_WriteWholeScreen(benchmark::State& state) {
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    ResetTextOutput();
    ResetRegions();
    std::string row;
    for (int i = 0; i < 80; ++i) row += "0123-45 ABC"[i % 11];
    int code = 0;
    for (auto _ : state) {
        SetGlyphStyle(146);
        SetPrintAttribute(int16_t(code++ % 2 ? 5 : 7));  // every attribute byte changes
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
    ResetTextOutput();
    for (auto _ : state) {
        ClearScreen(1);
        FillAttributes(0, 0, 79, 24, 16);
    }
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_ClearAndColourWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_ScrollOutputUp(benchmark::State& state) {
    pc98::Machine machine;
    pc98::setCurrent(&machine);
    ResetRegions();
    for (auto _ : state) ScrollOutputUp();
    pc98::setCurrent(nullptr);
}
BENCHMARK(BM_ScrollOutputUp)->Unit(benchmark::kMicrosecond);

}  // namespace
