// The font ROM behind the character generator: the fixed patterns of the JIS X 0208 rows and
// of the ANK codes. On Linux they come from the Shinonome fonts through FreeType; the web
// page loads the image of them that zuvel-cgimage renders from the same fonts at build time.
#pragma once

#include <array>
#include <cstddef>

#include "pc98/cg.h"

namespace pc98::fontrom {

using Glyph = CharacterGenerator::Glyph;

constexpr int kJisFirst = 0x21, kJisCount = 94;  // rows and cells 21h..7Eh

// The pattern of JIS row kJisFirst + row, cell kJisFirst + cell (each 0 .. kJisCount - 1);
// the empty box where the font lacks the character. The reference lives as long as the
// process.
const Glyph& kanji(int row, int cell);
// The 256 ANK patterns (8 x 16, bits 15..8): 00h the machine's blank, the half-width box
// where the font lacks the code.
const std::array<Glyph, 256>& ank();

// The image: the 256 ANK patterns, 16 bytes each (a byte a dot row, bit 7 leftmost), then
// the kJisCount x kJisCount JIS characters row by row, 32 bytes each (dot row r: byte 2r
// the left half, 2r + 1 the right half), as the BIOS pattern service lays them out.
constexpr size_t kAnkImageBytes = 256 * 16;
constexpr size_t kImageBytes = kAnkImageBytes + size_t(kJisCount) * kJisCount * 32;

}  // namespace pc98::fontrom
