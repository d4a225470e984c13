// Composing one 640 x 400 picture. Worst case: every graphics byte varied and every text cell
// holding a character. Typical: filled boxes and lines like the program's graphs under a
// screen of text, half of the cells blank.
#include <benchmark/benchmark.h>

#include "pc98/composer.h"
#include "pc98/machine.h"

namespace {

void fillText(pc98::Machine& machine, int everyNth) {
    uint8_t* codes = machine.memory().textCodes();
    uint8_t* attributes = machine.memory().textAttributes();
    for (int cell = 0; cell + 1 < 2000; cell += 2) {
        if (cell / 2 % everyNth != 0) continue;
        if (cell % 10 < 6) {  // two ANK characters
            codes[2 * cell] = uint8_t('A' + cell % 26);
            codes[2 * cell + 2] = uint8_t('0' + cell % 10);
        } else {  // a kanji, left and right half
            codes[2 * cell] = 0x19;
            codes[2 * cell + 2] = 0x99;
            codes[2 * cell + 1] = codes[2 * cell + 3] = uint8_t(0x21 + cell % 90);
        }
        uint8_t attribute = uint8_t((cell % 8) << 5 | 1 | (cell % 10 == 0 ? 0x04 : 0) |
                                    (cell % 10 == 4 ? 0x08 : 0));
        attributes[2 * cell] = attributes[2 * cell + 2] = attribute;
    }
}

void composeLoop(benchmark::State& state, pc98::Machine& machine) {
    pc98::Picture picture;
    pc98::compose(machine, picture);  // the font ROM loads once, outside the timing
    for (auto _ : state) {
        pc98::compose(machine, picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}

void BM_ComposeWorstCase(benchmark::State& state) {
    pc98::Machine machine;
    uint32_t seed = 12345;
    for (int p = 0; p < 4; ++p)
        for (int n = 0; n < 32000; ++n) {
            seed = seed * 1103515245 + 12345;
            machine.memory().plane(0, p)[n] = uint8_t(seed >> 16);
        }
    for (int e = 0; e < 16; ++e) machine.display().io.palette[e] = uint16_t(e * 0x111);
    fillText(machine, 1);
    composeLoop(state, machine);
}
BENCHMARK(BM_ComposeWorstCase)->Unit(benchmark::kMicrosecond);

void BM_ComposeTypical(benchmark::State& state) {
    pc98::Machine machine;
    for (int e = 0; e < 8; ++e) machine.display().io.palette[e] = uint16_t(e * 0x222);
    for (int day = 0; day < 31; ++day)
        machine.display().graphicsBox(20 + 12 * day, 390 - 7 * day, 28 + 12 * day, 390,
                                      1 + day % 7);
    for (int hour = 0; hour < 24; ++hour)
        machine.display().graphicsLine(20 + 16 * hour, 150 - (hour * 37) % 100, 36 + 16 * hour,
                                       150 - ((hour + 1) * 37) % 100, 6);
    fillText(machine, 2);
    composeLoop(state, machine);
}
BENCHMARK(BM_ComposeTypical)->Unit(benchmark::kMicrosecond);

}  // namespace
