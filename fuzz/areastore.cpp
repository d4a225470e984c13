// Restoring a screen area from arbitrary store bytes, where the program keeps its stores:
// the text screen's at E000h (plane I of page 1) and the area stack's at B801h (plane G).
//
// Input: where the store lies, the restore mode, the new place of a restore-at, the store.
#include <string>

#include "graphics/pages.h"
#include "pc98/pc98.h"
#include "support/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    uint16_t segment = input.byte() & 1 ? 0xE000 : 0xB801;
    const int16_t mode = int16_t(input.byte() & 0x7F);  // a restore, never a save
    const int16_t x1 = int16_t(input.byte()), y1 = int16_t(input.byte());
    const std::string store = input.take(0xFFF0);
    SetDrawPage(1);
    pc98::copyToMachine(pc98::linear(segment, 0), store.data(), uint32_t(store.size()));
    SetDrawPage(0);
    uint16_t bytes = 0;
    ScreenAreaStore(mode, x1, y1, 0, 0, segment, bytes);
    return 0;
}
