// The program's 189 user-defined characters, in code order, as the glyph table.
#pragma once

#include <array>
#include <cstdint>

constexpr int kGlyphDrawingCount = 189;  // 7620h..767Eh, then 7721h..777Eh
constexpr int kGlyphRecordBytes = 34;    // code word, then 16 rows of left and right dot bytes
constexpr int kGlyphTableBytes = kGlyphDrawingCount * kGlyphRecordBytes + 2;  // and end word

// The records of the characters in code order, the code word low byte first, then the end
// word 0000h. The compiler works them out from the drawings (glyphdata.cpp), so a run
// spends nothing on the drawings and does not carry them.
extern const std::array<uint8_t, kGlyphTableBytes> kGlyphTable;
