// The screen composer: graphics planes through the palette, text cells over them.
#include "pc98/composer.h"

#include <algorithm>

#include "pc98/machine.h"

namespace pc98 {

namespace {

constexpr int kColumns = 80, kRows = 25, kCellHeight = 16;
constexpr int kLineBytes = Picture::kWidth / 8;

// spread[b]: the 8 dots of plane byte b as 8 bytes of 0 or 1, the leftmost dot (bit 7) in the
// lowest byte, so that four planes combine into eight palette numbers with shifts and ors.
constexpr std::array<uint64_t, 256> makeSpread() {
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) t[b] |= uint64_t(1) << (8 * k);
    return t;
}
constexpr std::array<uint64_t, 256> kSpread = makeSpread();

void composeGraphics(Machine& machine, Picture& out) {
    if (!machine.graphicsShown()) return std::fill(out.pixels.begin(), out.pixels.end(), 0u);
    std::array<uint32_t, 16> palette;
    for (int e = 0; e < 16; ++e) palette[e] = paletteToRgb(machine.paletteRgb(e));
    int page = machine.displayPage();
    const uint8_t* b = machine.plane(page, 0);
    const uint8_t* r = machine.plane(page, 1);
    const uint8_t* g = machine.plane(page, 2);
    const uint8_t* i = machine.plane(page, 3);
    uint32_t* dot = out.pixels.data();
    for (int n = 0; n < kLineBytes * Picture::kHeight; ++n, dot += 8) {
        if ((b[n] | r[n] | g[n] | i[n]) == 0) {
            std::fill(dot, dot + 8, palette[0]);
            continue;
        }
        uint64_t entries =
            kSpread[b[n]] | kSpread[r[n]] << 1 | kSpread[g[n]] << 2 | kSpread[i[n]] << 3;
        for (int k = 0; k < 8; ++k) dot[k] = palette[(entries >> (8 * k)) & 15];
    }
}

}  // namespace

CellDots cellGlyph(const CharacterGenerator& cg, uint8_t byte0, uint8_t byte1) {
    CellDots dots;
    int row = byte0 & 0x7F;
    bool right = false;
    const CharacterGenerator::Glyph* glyph;
    if (byte1 == 0) {
        glyph = &cg.ank(byte0);
    } else if (row >= 0x09 && row <= 0x0B) {
        glyph = &cg.glyph(uint16_t(byte0 << 8 | byte1));
    } else if (row == 0) {
        glyph = &CharacterGenerator::box(false);  // JIS row 20h: no such row
        right = byte0 & 0x80;
    } else {
        glyph = &cg.glyph(uint16_t(byte0 << 8 | byte1));
        right = byte0 & 0x80;
    }
    for (int y = 0; y < kCellHeight; ++y)
        dots[y] = uint8_t(right ? (*glyph)[y] & 0xFF : (*glyph)[y] >> 8);
    return dots;
}

CellLook cellLook(Machine& machine, int index, bool hideBlinking) {
    const uint8_t* codes = machine.textCodes() + 2 * index;
    uint8_t attribute = machine.textAttributes()[2 * index];
    CellLook look;
    look.rgb = textRgb(attribute);
    bool shown = (attribute & 0x01) && !(hideBlinking && (attribute & 0x02));
    if (shown) look.dots = cellGlyph(machine.cg(), codes[0], codes[1]);
    if (attribute & 0x04)
        for (auto& row : look.dots) row = uint8_t(~row);
    if (attribute & 0x08) look.dots[kCellHeight - 1] = 0xFF;
    if ((attribute & 0x10) && machine.verticalLineMode())
        for (auto& row : look.dots) row |= 0x80;
    return look;
}

void compose(Machine& machine, Picture& out, bool hideBlinking) {
    composeGraphics(machine, out);
    if (!machine.io.textOn) return;
    for (int index = 0; index < kColumns * kRows; ++index) {
        const uint8_t* codes = machine.textCodes() + 2 * index;
        uint8_t attribute = machine.textAttributes()[2 * index];
        // A blank cell without reverse, underline or vertical line shows nothing.
        if (codes[0] == 0 && codes[1] == 0 && (attribute & 0x1C) == 0) continue;
        CellLook look = cellLook(machine, index, hideBlinking);
        uint32_t* origin = out.pixels.data() + (index / kColumns) * kCellHeight * Picture::kWidth +
                           (index % kColumns) * 8;
        for (int y = 0; y < kCellHeight; ++y) {
            uint8_t row = look.dots[y];
            uint32_t* dot = origin + y * Picture::kWidth;
            for (int k = 0; row != 0; ++k, row = uint8_t(row << 1))
                if (row & 0x80) dot[k] = look.rgb;
        }
    }
}

}  // namespace pc98
