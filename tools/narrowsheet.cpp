// zuvel-narrowsheet PATH: draws the 96 characters of the built-in narrow font (20h..7Fh)
// into one PNG sheet, 16 a row in code order, each glyph its full 4 x 16-dot cell with each
// dot 4 x 4 pixels, lit dots black on white and the cells parted by grey lines.
#include <cstdio>
#include <exception>

#include "frontend/png.h"
#include "graphics/graphictext.h"

namespace {

constexpr int kGlyphs = 96, kPerRow = 16, kScale = 4;
constexpr int kCellW = 4 * kScale + 1, kCellH = 16 * kScale + 1;  // a cell and its line
constexpr uint32_t kPaper = 0xFFFFFF, kInk = 0x000000, kLine = 0xB0B0B0;

// Whether dot (column, row) of narrow character c is lit; row 0 is always blank.
bool Lit(int c, int column, int row) {
    if (row == 0) return false;
    uint8_t pair = NarrowFont()[c / 2 * 15 + row - 1];
    int nibble = c % 2 == 0 ? pair >> 4 : pair & 15;
    return nibble & (8 >> column);
}

void DrawSheet(pc98::Picture& sheet) {
    const int width = kPerRow * kCellW + 1, height = kGlyphs / kPerRow * kCellH + 1;
    const int x0 = (pc98::Picture::kWidth - width) / 2, y0 = (pc98::Picture::kHeight - height) / 2;
    for (int y = 0; y < pc98::Picture::kHeight; ++y)
        for (int x = 0; x < pc98::Picture::kWidth; ++x) {
            int dx = x - x0, dy = y - y0;
            uint32_t colour = kPaper;
            if (dx >= 0 && dx < width && dy >= 0 && dy < height) {
                int inX = dx % kCellW, inY = dy % kCellH;
                if (inX == 0 || inY == 0) {
                    colour = kLine;
                } else {
                    int c = dy / kCellH * kPerRow + dx / kCellW;
                    if (Lit(c, (inX - 1) / kScale, (inY - 1) / kScale)) colour = kInk;
                }
            }
            sheet.pixels[size_t(y) * pc98::Picture::kWidth + size_t(x)] = colour;
        }
}

// Draws the sheet and writes it to `path`: 0 when written, 1 (with a line on stderr) when not.
int WriteSheet(const char* path) {
    pc98::Picture sheet;
    DrawSheet(sheet);
    try {
        frontend::writePng(path, sheet);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvel-narrowsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

// Exit status: 0 written, 1 the file could not be written, 2 usage.
int main(int argc, char** argv) {
    if (argc == 2) return WriteSheet(argv[1]);
    std::fprintf(stderr, "usage: zuvel-narrowsheet PATH.png\n");
    return 2;
}
