// Text regions: one current region and the output area that text output scrolls.
//
// The four planes a region may cover, each 4 KB of 2-byte cells: text codes A0000h,
// the 4 KB above them A1000h, attributes A2000h and the 4 KB above them A3000h. What the
// upper two hold is not shown on this display; they scroll like the others when selected.
// A vertical step in a one-row region only vacates that row.
#include "textscreen/region.h"

#include <cstring>
#include <utility>

#include "pc98/pc98.h"
#include "textscreen/textscreen.h"

namespace {

constexpr uint32_t kTextMemory = pc98::map::kTextCodes;
constexpr uint32_t kTextPlaneBytes = pc98::map::kTextPlaneBytes;
constexpr int kRowBytes = pc98::map::kTextRowBytes;
constexpr uint8_t kReverse = 0x04;

struct Region {
    uint16_t start;   // byte offset of the top-left cell: 160 * y1 + 2 * x1
    uint8_t x1, y1;   // left column, top row
    uint8_t width1;   // width - 1
    uint8_t height1;  // height - 1
    uint8_t planes;   // bit 0 A000h, 1 A200h, 2 A100h, 3 A300h
};

constexpr Region kWholeScreen{0, 0, 0, 79, 24, 3};

Region gRegion = kWholeScreen;  // the current region
Region gOutput = kWholeScreen;  // the output area scrolled at the bottom of the text

// Planes in the order of a step: the code planes, then the attribute planes.
struct Plane {
    uint8_t bit;
    uint32_t offset;  // from the text codes
    bool codes;
};
constexpr uint32_t kAttributeOffset = pc98::map::kTextAttributes - kTextMemory;
constexpr Plane kPlanes[4] = {{0x01, 0, true},
                              {0x04, kTextPlaneBytes, true},
                              {0x02, kAttributeOffset, false},
                              {0x08, kAttributeOffset + kTextPlaneBytes, false}};

// The `width` cells of row r of the region in a plane, or nullptr when they leave it.
uint8_t* RowCells(uint8_t* plane, const Region& g, int r) {
    uint32_t at = g.start + uint32_t(kRowBytes * r);
    if (at + 2u * (g.width1 + 1u) > kTextPlaneBytes) return nullptr;
    return plane + at;
}

void Vacate(uint8_t* row, int cells, bool codes) {
    if (codes) {
        std::memset(row, 0, size_t(2 * cells));
        return;
    }
    for (int c = 0; c < cells; ++c)
        if (row[2 * c] & kReverse) row[2 * c] = 0;
}

void StepSideways(uint8_t* plane, const Region& g, int dx) {
    int cells = g.width1 + 1;
    for (int r = 0; r <= g.height1; ++r) {
        uint8_t* row = RowCells(plane, g, r);
        if (!row) continue;
        if (dx > 0) {
            std::memmove(row + 2, row, size_t(2 * (cells - 1)));
            row[0] = row[1] = 0;
        } else {
            std::memmove(row, row + 2, size_t(2 * (cells - 1)));
            row[2 * cells - 2] = row[2 * cells - 1] = 0;
        }
    }
}

void StepVertically(uint8_t* plane, const Region& g, int dy, bool codes) {
    // Each row takes the one `step` away, starting at the edge the rows move toward; the
    // row at the other edge is vacated.
    const int cells = g.width1 + 1, last = g.height1;
    const int step = dy > 0 ? -1 : 1, first = dy > 0 ? last : 0;
    for (int k = 0; k < last; ++k) {
        const int r = first + step * k;
        uint8_t *to = RowCells(plane, g, r), *from = RowCells(plane, g, r + step);
        if (to && from) std::memcpy(to, from, size_t(2 * cells));
    }
    if (uint8_t* row = RowCells(plane, g, first + step * last)) Vacate(row, cells, codes);
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

void DefineRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t planes) {
    gRegion.x1 = uint8_t(x1);
    gRegion.y1 = uint8_t(y1);
    gRegion.width1 = uint8_t(x2 - x1);
    gRegion.height1 = uint8_t(y2 - y1);
    gRegion.planes = uint8_t(planes);
    gRegion.start = uint16_t(kRowBytes * gRegion.y1 + 2 * gRegion.x1);
    if (gRegion.planes != 0) return;
    uint8_t* text = pc98::farPointer(kTextMemory, 4 * kTextPlaneBytes);
    for (int r = 0; r <= gRegion.height1; ++r) {
        uint8_t* codes = RowCells(text, gRegion, r);
        if (!codes) continue;
        uint8_t* attrs = codes + kAttributeOffset;
        for (int c = 0; c <= gRegion.width1; ++c) {
            codes[2 * c] = 0x20, codes[2 * c + 1] = 0x00;
            attrs[2 * c] = 0xE1, attrs[2 * c + 1] = 0xFF;
        }
    }
}

void ScrollRegion(int16_t dx, int16_t dy) {
    uint8_t* text = pc98::farPointer(kTextMemory, 4 * kTextPlaneBytes);
    int x = dx, y = dy;
    while (x != 0 || y != 0) {
        for (const Plane& p : kPlanes) {
            if (!(gRegion.planes & p.bit)) continue;
            uint8_t* plane = text + p.offset;
            if (x != 0 && p.codes) StepSideways(plane, gRegion, x);
            if (y != 0) StepVertically(plane, gRegion, y, p.codes);
        }
        x -= Sign(x);
        y -= Sign(y);
    }
}

void ScrollOutputUp() {
    std::swap(gRegion, gOutput);
    ScrollRegion(0, -1);
    std::swap(gRegion, gOutput);
}

void ReadRegion(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    x1 = gRegion.x1;
    y1 = gRegion.y1;
    x2 = int16_t(gRegion.x1 + gRegion.width1);
    y2 = int16_t(gRegion.y1 + gRegion.height1);
}

void SetSmoothScrollArea(int16_t a, int16_t b) {
    if (b != 0) {
        pc98::out(pc98::map::kPortScrollStart, uint8_t(0x20 - a));
        pc98::out(pc98::map::kPortScrollRows, uint8_t(b - a));
        pc98::out(pc98::map::kPortRetraceReset, 0);
        return;
    }
    pc98::out(pc98::map::kPortScrollStart, 0);
    pc98::out(pc98::map::kPortScrollRows, 0);
    // The text display controller's scroll command with its four parameters.
    pc98::out(pc98::map::kPortTextCommand, pc98::map::kTextCommandScroll);
    for (uint8_t parameter : {0x00, 0x00, 0x00, 0x28})
        pc98::out(pc98::map::kPortTextParameter, parameter);
    pc98::out(pc98::map::kPortScrollOffset, 0);
}

void SetSmoothScrollOffset(int16_t lines) {
    WaitVerticalRetrace();
    pc98::out(pc98::map::kPortScrollOffset, uint8_t(lines & 15));
}

void SetOutputAreaHeight(int16_t rows) {
    gOutput.height1 = uint8_t(rows - 1);
}

void ResetRegions() {
    gRegion = gOutput = kWholeScreen;
}
