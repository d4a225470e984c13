// zuvel-cgimage PATH: writes the image of the font ROM (the character generator's fixed
// patterns, rendered from the Shinonome fonts) that the web page loads instead of the fonts.
// The layout is fontrom.h's. Status 1 with one line on stderr when PATH cannot be written.
#include <cstdio>
#include <fstream>
#include <vector>

#include "pc98/fontrom.h"

namespace {

void AppendGlyph(std::vector<char>& out, const pc98::fontrom::Glyph& glyph, bool wide) {
    for (uint16_t row : glyph) {
        out.push_back(char(row >> 8));
        if (wide) out.push_back(char(row & 0xFF));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zuvel-cgimage PATH\n");
        return 2;
    }
    using namespace pc98::fontrom;
    std::vector<char> image;
    image.reserve(kImageBytes);
    for (const Glyph& glyph : ank()) AppendGlyph(image, glyph, false);
    for (int row = 0; row < kJisCount; ++row)
        for (int cell = 0; cell < kJisCount; ++cell) AppendGlyph(image, kanji(row, cell), true);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(image.data(), std::streamsize(image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "zuvel-cgimage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
