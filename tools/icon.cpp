// zuvel-icon SIZE PATH: the desktop icon, drawn from ZUVEL's own glyphs: the yen sign of the
// program's character set over three bars of its day graph, in the screen's colours, on a
// dark rounded square. SIZE (64..1024 pixels, a multiple of 64) is the icon's width and
// height; the drawing is 64 x 64 square dots of SIZE / 64 pixels each, so it stays as blocky
// as the screen at every size. Exit status: 0 written, 1 not written, 2 usage.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "frontend/png.h"
#include "textscreen/glyphs.h"

namespace {

constexpr uint16_t kYenCode = 0x7652;                          // the program's own yen sign
constexpr uint32_t kBackground = 0x10104A;                     // a dark blue ground
constexpr uint32_t kYen = 0xFFFF00;                            // yellow, as the screen shows money
constexpr uint32_t kBars[3] = {0x00FFFF, 0x00FFFF, 0xFF00FF};  // cyan days, magenta today

// The glyph table's record of `code`: the code word, low byte first, then 16 rows of two bytes.
const uint8_t* GlyphRecord(uint16_t code) {
    const uint8_t* record = GlyphTable();
    for (int n = 0; n < GlyphCount(); ++n, record += 34)
        if ((record[1] << 8 | record[0]) == code) return record;
    return nullptr;
}

std::vector<uint32_t> Draw(int size) {
    const int unit = size / 64;  // pixels of one of the drawing's 64 x 64 dots
    std::vector<uint32_t> pixels(size_t(size) * size, 0);  // the cut corners stay black
    auto fill = [&](int x0, int y0, int w, int h, uint32_t rgb) {
        for (int y = y0 * unit; y < (y0 + h) * unit; ++y)
            for (int x = x0 * unit; x < (x0 + w) * unit; ++x) pixels[size_t(y) * size + x] = rgb;
    };
    // The rounded square: a full square less a stepped corner of 3 dots.
    fill(3, 0, 58, 64, kBackground);
    fill(1, 1, 62, 62, kBackground);
    fill(0, 3, 64, 58, kBackground);
    // The yen sign, each glyph dot 3 x 3 drawing dots, its lit rows 2..13 at the top.
    if (const uint8_t* glyph = GlyphRecord(kYenCode))
        for (int r = 2; r < 14; ++r)
            for (int c = 0; c < 16; ++c)
                if (glyph[2 + 2 * r + c / 8] & (0x80 >> (c % 8)))
                    fill(8 + c * 3, 2 + (r - 2) * 3, 3, 3, kYen);
    // Three bars standing on the bottom edge.
    const int heights[3] = {10, 16, 7};
    for (int i = 0; i < 3; ++i) fill(14 + i * 13, 58 - heights[i], 10, heights[i], kBars[i]);
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 64 || size > 1024 || size % 64 != 0) {
        std::fprintf(stderr,
                     "usage: zuvel-icon SIZE PATH.png  (SIZE 64..1024, a multiple of 64)\n");
        return 2;
    }
    try {
        frontend::writePng(argv[2], size, size, Draw(size));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvel-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
