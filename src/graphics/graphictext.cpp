// Graphic text: Shift-JIS text drawn transparently into planes B, R and G of the drawing
// page, with glyphs read dot by dot from the character generator through its ports, or at
// narrow size for ASCII from the built-in narrow font.
#include "graphics/graphictext.h"

#include <array>
#include <cstdint>

#include "pc98/pc98.h"
#include "textscreen/output.h"
#include "textscreen/textscreen.h"
#include "util/strings.h"

namespace {

uint16_t gPosition = 0;     // plane byte offset where every drawing starts
uint8_t gPlanes = 7;        // colour 0..7: the planes in which glyph dots are set
bool gBold = false;         // widen strokes by one dot to the left (normal size)
bool gReverse = false;      // invert the glyph (normal size)
bool gWaitRetrace = false;  // wait for the vertical retrace before each CG read
bool gAllRows = true;       // draw row 0 of the glyph too (clear: row 0 is left as it was)
uint8_t gSize = 1;          // 0 narrow (half width), 1..9 normal

constexpr uint32_t kPlanesAddress = pc98::map::kPlaneB;    // B, then R, then G, one after the other
constexpr uint32_t kPlaneStride = pc98::map::kPlaneBytes;  // from one plane to the next
constexpr uint32_t kPlaneBytes = 32000;                    // 80 bytes a dot row, 400 rows
constexpr uint16_t kAsciiBlank = 0x0920, kFullWidthBlank = 0x0121;

// 16 rows, bit 15 the leftmost dot; an 8-dot glyph uses bits 15..8.
using Rows = std::array<uint16_t, 16>;

// Reads a glyph from the character generator: the left (or only) byte of each row, and
// for a 16-dot glyph the right byte.
Rows ReadCg(uint16_t code, bool wide) {
    if (gWaitRetrace) WaitVerticalRetrace();
    Rows rows{};
    pc98::out(0x68, 0x0B);
    pc98::out(0xA1, uint8_t(code));
    pc98::out(0xA3, uint8_t(code >> 8));
    for (int r = 0; r < 16; ++r) {
        pc98::out(0xA5, uint8_t(0x20 | r));
        rows[r] = uint16_t(pc98::in(0xA9) << 8);
        if (wide) {
            pc98::out(0xA5, uint8_t(r));
            rows[r] |= pc98::in(0xA9);
        }
    }
    pc98::out(0x68, 0x0A);
    return rows;
}

Rows CgOrBlank(uint16_t code, bool wide) {
    if (code == kAsciiBlank || code == kFullWidthBlank) return Rows{};
    return ReadCg(code, wide);
}

// The narrow-font rows of an ASCII character, in bits 15..12. Control characters lie
// outside the font and come out blank.
Rows NarrowGlyph(uint8_t c) {
    Rows rows{};
    if (c < 0x20) return rows;
    const uint8_t* pair = NarrowFont() + (c - 0x20) / 2 * 15;
    for (int r = 1; r < 16; ++r) {
        uint8_t b = pair[r - 1];
        rows[r] = uint16_t((c % 2 == 0 ? b >> 4 : b & 15) << 12);
    }
    return rows;
}

// Halves 8 dots to 4: a dot is lit when either of its pair is.
uint8_t HalveByte(uint8_t b) {
    uint8_t out = 0;
    for (int i = 0; i < 4; ++i)
        if (b & (0xC0 >> 2 * i)) out |= uint8_t(0x08 >> i);
    return out;
}

// Writes a row pattern at a plane offset of `planes` (B, R, G of the drawing page, one after
// the other): its dots cleared in the three planes, then set in the planes of the colour;
// the dots where the pattern is 0 keep what was there.
void WritePattern(uint8_t* planes, uint16_t offset, uint8_t pattern) {
    if (pattern == 0 || offset >= kPlaneBytes) return;  // nothing to draw, or off the screen
    for (uint32_t p = 0; p < 3; ++p) {
        uint8_t& byte = planes[p * kPlaneStride + offset];
        byte = uint8_t(byte & ~pattern);
        if (gPlanes & (1 << p)) byte |= pattern;
    }
}

// Draws the glyph rows `bytes` bytes wide (1 or 2) at address a; gives the rows that held
// dots (bit r for row r).
uint16_t DrawRows(uint8_t* planes, const Rows& rows, uint16_t a, int bytes) {
    uint16_t drawn = 0;
    for (int r = gAllRows ? 0 : 1; r < 16; ++r) {
        if (rows[r]) drawn = uint16_t(drawn | 1 << r);
        uint16_t at = uint16_t(a + 80 * r);
        WritePattern(planes, at, uint8_t(rows[r] >> 8));
        if (bytes == 2) WritePattern(planes, uint16_t(at + 1), uint8_t(rows[r]));
    }
    return drawn;
}

// Draws 16 rows of an 8-dot narrow pattern (bits 7..0) at a + o / 8, shifted by 4 dots
// across two bytes when o is not a multiple of 8; gives the rows that held dots.
uint16_t DrawNarrow(uint8_t* planes, const std::array<uint8_t, 16>& rows, uint16_t a, int o) {
    uint16_t at = uint16_t(a + o / 8);
    bool straddles = o % 8 != 0;
    uint16_t drawn = 0;
    for (int r = gAllRows ? 0 : 1; r < 16; ++r) {
        if (rows[r]) drawn = uint16_t(drawn | 1 << r);
        uint16_t row = uint16_t(at + 80 * r);
        if (straddles) {
            WritePattern(planes, row, uint8_t(rows[r] >> 4));
            WritePattern(planes, uint16_t(row + 1), uint8_t(rows[r] << 4));
        } else {
            WritePattern(planes, row, rows[r]);
        }
    }
    return drawn;
}

// Bold and reverse, at normal size, within the glyph's width.
void Style(Rows& rows, bool wide) {
    uint16_t mask = wide ? 0xFFFF : 0xFF00;
    for (uint16_t& row : rows) {
        if (gBold) row = uint16_t((row | row << 1) & mask);
        if (gReverse) row = uint16_t(~row & mask);
    }
}

}  // namespace

void SetGraphicTextPosition(int16_t column, int16_t row) {
    int dotRow = row >= 0 ? row : -16 * row;
    gPosition = uint16_t(80 * dotRow + column);
}

void SetGraphicTextColour(int16_t colour, int16_t mode) {
    int c = colour & 0xFF;
    gBold = c >= 100;
    if (gBold) c -= 100;
    gReverse = c >= 10;
    if (gReverse) c -= 10;
    gPlanes = uint8_t(c & 7);
    int m = mode & 0xFF;
    gWaitRetrace = m >= 100;
    if (gWaitRetrace) m -= 100;
    gAllRows = m >= 10;
    if (gAllRows) m -= 10;
    gSize = uint8_t(m);
}

// A text that ends with the first byte of a double-byte character stops before it: that
// byte is not drawn. The machine is told what was drawn, for displays that show text as text.
void DrawGraphicText(const std::string& text) {
    // The glyph reads below go through the CG ports only, so the pointer stays valid.
    uint8_t* planes = pc98::farPointer(kPlanesAddress, 3 * kPlaneStride);
    if (!planes) return;
    uint16_t a = gPosition;
    int o = 0;
    bool narrow = gSize == 0;
    uint16_t drawn = 0;  // the glyph rows that held dots
    for (size_t i = 0; i < text.size();) {
        uint8_t b = uint8_t(text[i]);
        bool single = !IsLeadByte(b);
        bool ascii = b < 0x80;  // the other single bytes are half-width kana
        if (!single && i + 1 >= text.size()) break;
        uint16_t code;
        if (single) {
            code = uint16_t((ascii ? 0x0900 : 0x8A00) | b);
        } else {
            uint8_t j1, j2;
            ShiftJisToJis(b, uint8_t(text[i + 1]), j1, j2);
            code = uint16_t((j1 - 0x20) << 8 | j2);
        }
        if (!narrow) {
            Rows rows = CgOrBlank(code, !single);
            Style(rows, !single);
            drawn |= DrawRows(planes, rows, a, single ? 1 : 2);
            a = uint16_t(a + (single ? 1 : 2));
        } else {
            // ASCII comes from the narrow font; any other glyph is halved (the right byte of
            // a kana glyph is empty).
            Rows rows = ascii ? NarrowGlyph(b) : CgOrBlank(code, !single);
            std::array<uint8_t, 16> halved{};
            for (int r = 0; r < 16; ++r)
                halved[r] = ascii ? uint8_t(rows[r] >> 8)
                                  : uint8_t(HalveByte(uint8_t(rows[r] >> 8)) << 4 |
                                            HalveByte(uint8_t(rows[r])));
            drawn |= DrawNarrow(planes, halved, a, o);
            o += single ? 4 : 8;
        }
        i += single ? 1 : 2;
    }
    pc98::graphicTextDrawn(gPosition, narrow ? 4 : 8, drawn, gPlanes, text);
}

void ResetGraphicText() {
    gPosition = 0;
    gPlanes = 7;
    gBold = gReverse = gWaitRetrace = false;
    gAllRows = true;
    gSize = 1;
}
