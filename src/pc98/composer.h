// The screen composer: the picture the machine shows, as every frontend and the screen files
// see it.
//
// The displayed graphics page (each dot the palette entry B + 2R + 4G + 8I, 4-bit levels
// scaled by 17), black while the graphics display is off, and over it the text screen: each
// cell's glyph from the character generator, lit dots in the cell's digital colour, the rest
// transparent. Attribute byte: bit 0 shown (0 secret), 1 blink, 2 reverse, 3 underline,
// 4 vertical line (only while port 68h selects it), 5..7 colour B, R, G at full level.
// Secret and the hidden blink phase drop only the glyph's dots: reverse still fills the cell,
// and the underline and vertical line stay.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc98/cg.h"
#include "pc98/map.h"

namespace pc98 {

class Machine;

// A composed picture: 640 x 400 dots row by row from the top, each 0x00RRGGBB.
struct Picture {
    static constexpr int kWidth = map::kScreenWidth, kHeight = map::kScreenHeight;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight);
    uint32_t at(int x, int y) const { return pixels[y * kWidth + x]; }
};

// The display runs at 56.4 frames a second; blinking cells hide their glyph for one phase
// of 32 frames in every four phases (about 0.57 s every 2.27 s).
constexpr double kFrameHz = 56.4;
constexpr bool blinkHidden(uint64_t frame) {
    return frame / 32 % 4 == 3;
}

// Composes the machine's current screen into `out`. `hideBlinking`: the blink phase in which
// blinking cells show no glyph (blinkHidden(frame)).
void compose(Machine& machine, Picture& out, bool hideBlinking = false);
// The displayed graphics alone, without the text screen (black while the graphics are off).
void composeGraphics(Machine& machine, Picture& out);

// --- Cell-level view, for frontends that show the text cells as text ---------------------

// The dots a cell's bytes show before attributes: 16 rows of 8 dots, bit 7 leftmost. Byte 1
// zero: ANK character byte 0 (00h blank); byte 0 AND 7Fh in 09h..0Bh: a half-width
// character; otherwise the left (byte 0 bit 7 clear) or right 8 dots of the 16 x 16
// character with JIS row (byte 0 AND 7Fh) + 20h, cell byte 1.
using CellDots = std::array<uint8_t, 16>;
CellDots cellGlyph(const CharacterGenerator& cg, uint8_t byte0, uint8_t byte1);

// Whether text cells `index` (80 * row + column) and the next one in its row hold the left
// and right halves of one 16 x 16 character: the left's byte 1 not zero and byte 0 bit 7
// clear, the right the same code with that bit set.
bool pairedCells(const uint8_t* codes, int index);

// What text cell `index` (80 * row + column) shows: its lit dots after the attributes, and
// their colour. Cells whose dots are all clear let the graphics through.
struct CellLook {
    CellDots dots{};
    uint32_t rgb = 0;  // 0x00RRGGBB
};
CellLook cellLook(Machine& machine, int index, bool hideBlinking = false);

// The colour of an attribute byte's bits 5..7 (B, R, G), 0x00RRGGBB at full level.
constexpr uint32_t textRgb(uint8_t attribute) {
    return (attribute & 0x40 ? 0xFF0000u : 0u) | (attribute & 0x80 ? 0x00FF00u : 0u) |
           (attribute & 0x20 ? 0x0000FFu : 0u);
}

// A palette value 0xRGB (4 bits a level) as 0x00RRGGBB.
constexpr uint32_t paletteToRgb(uint16_t rgb12) {
    uint32_t r = (rgb12 >> 8) & 15, g = (rgb12 >> 4) & 15, b = rgb12 & 15;
    return (r * 17) << 16 | (g * 17) << 8 | b * 17;
}

}  // namespace pc98
