// The font ROM of the web page: the image zuvel-cgimage rendered at build time, which the
// page puts at kFontImage before the program starts. Without it every glyph is a box.
#include "pc98/fontrom.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "web/paths.h"

namespace pc98::fontrom {

namespace {

struct Rom {
    std::array<Glyph, 256> ank;
    std::vector<Glyph> kanji =
        std::vector<Glyph>(kJisCount * kJisCount, CharacterGenerator::box(false));
};

Rom load() {
    Rom rom;
    rom.ank.fill(CharacterGenerator::box(true));
    rom.ank[0] = Glyph{};
    std::ifstream file(web::kFontImage, std::ios::binary);
    const std::vector<uint8_t> image{std::istreambuf_iterator<char>(file), {}};
    if (image.size() != kImageBytes) {
        std::fprintf(stderr, "zuvel: font ROM image %s missing; characters show as boxes\n",
                     web::kFontImage);
        return rom;
    }
    const uint8_t* p = image.data();
    for (Glyph& g : rom.ank)
        for (uint16_t& row : g) row = uint16_t(*p++ << 8);
    for (Glyph& g : rom.kanji)
        for (uint16_t& row : g) {
            row = uint16_t(p[0] << 8 | p[1]);
            p += 2;
        }
    return rom;
}

const Rom& rom() {
    static const Rom loaded = load();
    return loaded;
}

}  // namespace

const Glyph& kanji(int row, int cell) {
    return rom().kanji[row * kJisCount + cell];
}

const std::array<Glyph, 256>& ank() {
    return rom().ank;
}

}  // namespace pc98::fontrom
