// The screen composer: graphics planes through the palette, text cells over them.
#include "pc98/composer.h"

#include <cstring>

#include "pc98/machine.h"

namespace pc98 {

namespace {

constexpr int kColumns = map::kTextColumns, kRows = map::kTextRows, kCellHeight = map::kCellHeight;
constexpr int kLineBytes = map::kPlaneRowBytes;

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

// kLanes[row]: for each of the 8 dots of a cell row (bit 7 first) all ones when lit, so that
// text dots are laid over the picture without a branch a dot.
constexpr std::array<std::array<uint32_t, 8>, 256> makeLanes() {
    std::array<std::array<uint32_t, 8>, 256> t{};
    for (int row = 0; row < 256; ++row)
        for (int k = 0; k < 8; ++k) t[row][k] = row & (0x80 >> k) ? 0xFFFFFFFFu : 0u;
    return t;
}
constexpr std::array<std::array<uint32_t, 8>, 256> kLanes = makeLanes();

// A plane byte whose eight dots are all set or all clear.
constexpr bool uniform(uint8_t dots) {
    return uint8_t(dots + 1) <= 1;
}

// Lays `rgb` over the eight dots at `dot` where `lanes` is all ones, four dots a vector.
void overlay(uint32_t* dot, const std::array<uint32_t, 8>& lanes, uint32_t rgb) {
    using Four = uint32_t __attribute__((vector_size(16)));
    const Four colour = {rgb, rgb, rgb, rgb};
    for (int half = 0; half < 8; half += 4) {
        Four shown, mask;
        std::memcpy(&shown, dot + half, sizeof shown);
        std::memcpy(&mask, lanes.data() + half, sizeof mask);
        shown = (shown & ~mask) | (colour & mask);
        std::memcpy(dot + half, &shown, sizeof shown);
    }
}

// The dots of an empty plane, shown while the graphics display is off.
constexpr std::array<uint8_t, Machine::kPlaneBytes> kNoPlane{};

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

bool pairedCells(const uint8_t* codes, int index) {
    const uint8_t* cell = codes + 2 * index;
    return index % kColumns < kColumns - 1 && cell[1] != 0 && !(cell[0] & 0x80) &&
           cell[2] == (cell[0] | 0x80) && cell[3] == cell[1];
}

CellLook cellLook(Machine& machine, int index, bool hideBlinking) {
    const uint8_t* codes = machine.memory().textCodes() + 2 * index;
    uint8_t attribute = machine.memory().textAttributes()[2 * index];
    CellLook look;
    look.rgb = textRgb(attribute);
    bool shown = (attribute & 0x01) && !(hideBlinking && (attribute & 0x02));
    if (shown) look.dots = cellGlyph(machine.display().cg(), codes[0], codes[1]);
    if (attribute & 0x04)
        for (auto& row : look.dots) row = uint8_t(~row);
    if (attribute & 0x08) look.dots[kCellHeight - 1] = 0xFF;
    if ((attribute & 0x10) && machine.display().io.mode68VerticalLine)
        for (auto& row : look.dots) row |= 0x80;
    return look;
}

namespace {

// One pass over the picture, a text row at a time: the eight dots of a plane byte from the
// palette (two dots a 64-bit store), then (`withText`) the text dots of the cell over them.
void composeLayers(Machine& machine, Picture& out, bool hideBlinking, bool withText) {
    bool graphics = machine.display().io.graphicsOn;
    std::array<uint64_t, 256> pairs{};  // pairs[a | b << 4]: dots of entries a (left) and b
    if (graphics) {
        std::array<uint64_t, 16> palette;
        for (int e = 0; e < 16; ++e) palette[e] = paletteToRgb(machine.display().paletteRgb(e));
        for (int n = 0; n < 256; ++n) pairs[n] = palette[n & 15] | palette[n >> 4] << 32;
    }
    std::array<const uint8_t*, 4> planes;
    for (int p = 0; p < 4; ++p)
        planes[p] = graphics ? machine.memory().plane(machine.display().io.displayPage, p)
                             : kNoPlane.data();
    const uint8_t* codes = machine.memory().textCodes();
    const uint8_t* attributes = machine.memory().textAttributes();
    bool text = withText && machine.display().io.textOn;

    std::array<std::array<uint8_t, kColumns>, kCellHeight> textDots;  // [line][column]
    std::array<uint32_t, kColumns> textColour;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            int index = row * kColumns + column;
            // A blank cell without reverse, underline or vertical line shows nothing.
            bool blank = codes[2 * index] == 0 && codes[2 * index + 1] == 0 &&
                         (attributes[2 * index] & 0x1C) == 0;
            CellLook look = text && !blank ? cellLook(machine, index, hideBlinking) : CellLook{};
            for (int line = 0; line < kCellHeight; ++line) textDots[line][column] = look.dots[line];
            textColour[column] = look.rgb;
        }
        for (int line = 0; line < kCellHeight; ++line) {
            int y = row * kCellHeight + line;
            const uint8_t* b = planes[0] + y * kLineBytes;
            const uint8_t* r = planes[1] + y * kLineBytes;
            const uint8_t* g = planes[2] + y * kLineBytes;
            const uint8_t* i = planes[3] + y * kLineBytes;
            uint32_t* dot = out.pixels.data() + y * Picture::kWidth;
            for (int column = 0; column < kColumns; ++column, dot += 8) {
                uint8_t db = b[column], dr = r[column], dg = g[column], di = i[column];
                if (uniform(db) && uniform(dr) && uniform(dg) && uniform(di)) {
                    // All eight dots alike, as in most of a picture: one palette entry.
                    uint64_t two =
                        pairs[((db & 1) | (dr & 1) << 1 | (dg & 1) << 2 | (di & 1) << 3) * 17];
                    for (int k = 0; k < 4; ++k) std::memcpy(dot + 2 * k, &two, sizeof two);
                } else {
                    uint64_t entries =
                        kSpread[db] | kSpread[dr] << 1 | kSpread[dg] << 2 | kSpread[di] << 3;
                    // Dot 2k in the low and dot 2k + 1 in the high nibble of byte 2k.
                    uint64_t packed = (entries | entries >> 4) & 0x00FF00FF00FF00FFull;
                    for (int k = 0; k < 4; ++k) {
                        uint64_t two = pairs[(packed >> (16 * k)) & 0xFF];
                        std::memcpy(dot + 2 * k, &two, sizeof two);
                    }
                }
                if (uint8_t lit = textDots[line][column]; lit != 0)
                    overlay(dot, kLanes[lit], textColour[column]);
            }
        }
    }
}

}  // namespace

void compose(Machine& machine, Picture& out, bool hideBlinking) {
    composeLayers(machine, out, hideBlinking, true);
}

void composeGraphics(Machine& machine, Picture& out) {
    composeLayers(machine, out, false, false);
}

}  // namespace pc98
