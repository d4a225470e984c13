// The ROM graphics services: point, line and filled box on the drawing page.
//
// Coordinates reach the ROM in 16-bit registers, so each is taken as its 16-bit signed value;
// dots outside 640 x 400 are clipped. Colour bits 0..2 set (1) or clear (0) the dot in planes
// B, R and G; plane I is left as it is.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "pc98/display.h"
#include "pc98/machine.h"
#include "pc98/memory.h"

namespace pc98 {

namespace {

constexpr int kLineBytes = map::kPlaneRowBytes;

// Takes each coordinate as the 16-bit register it is passed in.
template <typename... Ints>
void asRegisters(Ints&... v) {
    ((v = int16_t(uint16_t(v))), ...);
}

// The B, R, G planes of the drawing page with one colour to draw in.
class Pen {
  public:
    Pen(Memory& memory, int colour)
        : planes_(memory.farPointer(map::kPlaneB, 3 * Machine::kPlaneBytes)), colour_(colour) {}

    // Dots x1..x2 (x1 <= x2) of lines y1..y2 (y1 <= y2), clipped; a byte column at a time,
    // down the lines, as boxes are mostly narrow and tall.
    void block(int x1, int y1, int x2, int y2) const {
        if (y2 < 0 || y1 >= Machine::kHeight || x2 < 0 || x1 >= Machine::kWidth) return;
        x1 = std::max(x1, 0);
        x2 = std::min(x2, Machine::kWidth - 1);
        y1 = std::max(y1, 0);
        y2 = std::min(y2, Machine::kHeight - 1);
        for (int column = x1 / 8; column <= x2 / 8; ++column) {
            uint8_t mask = 0xFF;
            if (column == x1 / 8) mask &= uint8_t(0xFF >> (x1 & 7));
            if (column == x2 / 8) mask &= uint8_t(0xFF << (7 - (x2 & 7)));
            for (int p = 0; p < 3; ++p) {
                uint8_t* byte = planes_ + p * Machine::kPlaneBytes + y1 * kLineBytes + column;
                const uint8_t keep = (colour_ >> p) & 1 ? 0xFF : uint8_t(~mask);
                const uint8_t add = (colour_ >> p) & 1 ? mask : 0;
                for (int y = y1; y <= y2; ++y, byte += kLineBytes)
                    *byte = uint8_t((*byte & keep) | add);
            }
        }
    }
    // One dot, clipped; lines are drawn a dot at a time.
    void dot(int x, int y) const {
        if (x < 0 || x >= Machine::kWidth || y < 0 || y >= Machine::kHeight) return;
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        uint8_t* byte = planes_ + y * kLineBytes + x / 8;
        for (int p = 0; p < 3; ++p, byte += Machine::kPlaneBytes)
            *byte = (colour_ >> p) & 1 ? uint8_t(*byte | bit) : uint8_t(*byte & ~bit);
    }

  private:
    uint8_t* planes_;
    int colour_;
};

}  // namespace

void Display::graphicsPoint(int x, int y, int colour) {
    asRegisters(x, y);
    Pen(memory_, colour).dot(x, y);
    io.penX = x;
    io.penY = y;
}

void Display::graphicsLine(int x1, int y1, int x2, int y2, int colour) {
    asRegisters(x1, y1, x2, y2);
    Pen pen(memory_, colour);
    if (x1 == x2 || y1 == y2) {
        // Upright and level lines, the bars and axes of graphs, are the box of their dots.
        pen.block(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    } else {
        // Bresenham: one dot per step along the longer axis, both end points included.
        int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int error = dx + dy;
        for (int x = x1, y = y1;;) {
            pen.dot(x, y);
            if (x == x2 && y == y2) break;
            int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }
    io.penX = x2;
    io.penY = y2;
}

void Display::graphicsLineTo(int x, int y, int colour) {
    graphicsLine(io.penX, io.penY, x, y, colour);
}

void Display::graphicsBox(int x1, int y1, int x2, int y2, int colour) {
    asRegisters(x1, y1, x2, y2);
    Pen pen(memory_, colour);
    pen.block(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    io.penX = x2;
    io.penY = y2;
}

}  // namespace pc98
