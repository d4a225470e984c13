// The character image: the font ROM's patterns, rendered once at build time from the Shinonome
// fonts through FreeType (src/pc98/cgrender, on the host) and mapped read-only by the character
// generator on its first glyph. The web page serves the same file.
//
// Layout; a glyph is 16 rows of one 16-bit little-endian value each, bit 15 the leftmost dot
// (an 8-dot glyph uses bits 15..8), as CharacterGenerator::Glyph holds it:
//   offset 0     8 bytes   magic "ZUVELCG1"
//          8     1 byte    Missing flags: the fonts that could not be read at build time
//          9     1 byte    number of kanji blocks
//          10    94 bytes  for each JIS row 21h..7Eh in turn: 0 when the font has no character in
//                          it (every cell an empty box), k for the k-th kanji block
//          104   256 glyphs  ANK 00h..FFh (00h blank, codes the font lacks an 8-dot box)
//          8296  blocks    94 glyphs each, JIS cells 21h..7Eh of one row (cells the font lacks
//                          a 16-dot box)
// A full image from xfonts-shinonome is about 240 KB.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc98/cg.h"

namespace pc98::cgimage {

using Glyph = CharacterGenerator::Glyph;

// The empty box of the codes a font lacks: a 1-dot frame round a cell `width` dots wide.
constexpr Glyph emptyBox(int width) {
    const uint16_t edges = uint16_t(0xFFFF << (16 - width));
    const uint16_t sides = uint16_t(0x8000 | (0x8000 >> (width - 1)));
    Glyph g{};
    for (auto& row : g) row = sides;
    g[0] = g[15] = edges;
    return g;
}

constexpr char kMagic[8] = {'Z', 'U', 'V', 'E', 'L', 'C', 'G', '1'};
constexpr const char* kFileName = "zuvel-cg.bin";  // beside the executable

// Bits of the Missing flags byte.
constexpr uint8_t kKanjiFontMissing = 1, kAnkFontMissing = 2;

constexpr int kJisFirst = 0x21, kJisCount = 94;  // JIS rows and cells 21h..7Eh
constexpr size_t kGlyphBytes = 32;
constexpr size_t kFlagsAt = 8, kBlockCountAt = 9, kRowMapAt = 10;
constexpr size_t kAnkAt = kRowMapAt + kJisCount;
constexpr size_t kBlocksAt = kAnkAt + 256 * kGlyphBytes;
constexpr size_t kBlockBytes = kJisCount * kGlyphBytes;

}  // namespace pc98::cgimage
