// The drawings of the program's 189 user-defined characters, in code order.
#pragma once

#include <cstdint>

// One character: its JIS code and 16 rows of 16 dots from the top, '#' lit and '.' unlit,
// the leftmost dot first.
struct GlyphDrawing {
    uint16_t code;
    const char* rows[16];
};

constexpr int kGlyphDrawingCount = 189;  // 7620h..767Eh, then 7721h..777Eh
extern const GlyphDrawing kGlyphDrawings[kGlyphDrawingCount];
