// zuvel-glyphsheet PATH: draws the program's 189 user-defined characters into one PNG
// sheet, 16 a row in code order (7620h..767Eh, then 7721h..777Eh), each dot 2 x 2 pixels,
// lit dots black on white, the cells parted by a thin grey grid. 16 x 16-dot cells at
// scale 2 fill the 640 x 400 picture of the machine's PNG writer.
#include <cstdio>
#include <exception>

#include "frontend/png.h"
#include "textscreen/glyphs.h"

namespace {

constexpr int kPerRow = 16;
constexpr int kScale = 2;
constexpr int kPitch = 16 * kScale + 1;  // a cell and one grid line
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kGrid = 0xA0A0A0;

void Draw(pc98::Picture& sheet) {
    const int rows = (GlyphCount() + kPerRow - 1) / kPerRow;
    const int left = (pc98::Picture::kWidth - (kPerRow * kPitch + 1)) / 2;
    const int top = (pc98::Picture::kHeight - (rows * kPitch + 1)) / 2;
    for (uint32_t& p : sheet.pixels) p = kWhite;
    auto set = [&](int x, int y, uint32_t colour) {
        if (x >= 0 && x < pc98::Picture::kWidth && y >= 0 && y < pc98::Picture::kHeight)
            sheet.pixels[size_t(y * pc98::Picture::kWidth + x)] = colour;
    };
    for (int i = 0; i <= kPerRow; ++i)
        for (int y = 0; y <= rows * kPitch; ++y) set(left + i * kPitch, top + y, kGrid);
    for (int j = 0; j <= rows; ++j)
        for (int x = 0; x <= kPerRow * kPitch; ++x) set(left + x, top + j * kPitch, kGrid);
    const uint8_t* record = GlyphTable();
    for (int n = 0; n < GlyphCount(); ++n, record += 34) {
        int x0 = left + 1 + (n % kPerRow) * kPitch, y0 = top + 1 + (n / kPerRow) * kPitch;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                if (!(record[2 + 2 * r + c / 8] & (0x80 >> (c % 8)))) continue;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        set(x0 + c * kScale + dx, y0 + r * kScale + dy, kBlack);
            }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zuvel-glyphsheet PATH.png\n");
        return 2;
    }
    pc98::Picture sheet;
    Draw(sheet);
    try {
        frontend::writePng(argv[1], sheet);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvel-glyphsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
