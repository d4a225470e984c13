// The stack of saved screen areas.
#include "driver/savearea.h"

#include "graphics/pages.h"
#include "pc98/pc98.h"
#include "state/state.h"

std::array<uint16_t, 11> SaveStack{};

namespace {

constexpr uint16_t kFirstStore =
    pc98::map::kPlaneGSegment + 1;  // paragraph of the first saved area, page 1
constexpr int kMaxLevel = 10;
constexpr uint8_t kSaveAreaMode = 0xB7;  // save planes B, R, G, text codes and attributes

uint16_t gStackCreated = 0;  // first-use marker: 0 until the stack exists, then B801h

}  // namespace

// A level outside the stack (a save with 10 areas on it, a restore with none) does
// nothing, rather than reach past SaveStack.
void SaveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (gStackCreated == 0) {
        SaveStack.fill(0);
        SaveStack[0] = kFirstStore;
        SaveLevel = 0;
        gStackCreated = kFirstStore;
    }
    uint16_t size = 0;
    if (y2 != 0) {
        if (SaveLevel < 0 || SaveLevel >= kMaxLevel) return;
        uint16_t segment = SaveStack[SaveLevel];
        ScreenAreaStore(int16_t(kSaveAreaMode), x1, y1, x2, y2, segment, size);
        ++SaveLevel;
        SaveStack[SaveLevel] = segment;
        return;
    }
    if (SaveLevel < 1 || SaveLevel > kMaxLevel) return;
    --SaveLevel;
    uint16_t segment = SaveStack[SaveLevel];
    ScreenAreaStore(0, 0, 0, 0, 0, segment, size);
}
