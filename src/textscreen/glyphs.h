// The program's 189 user-defined characters and the graphics palette.
#pragma once

#include <cstdint>
#include <string>

// 1 swap the program's glyphs in, 0 swap the machine's back, 2 define all as solid blocks.
void LoadUserGlyphs(int16_t mode);
int16_t UserGlyphsLoaded();  // the load state: 1 while the program's glyphs are in
void ResetUserGlyphs();      // the table and load state of program start (tests)
// entry 100..115: entry - 100 gets 0xRGB value; entry < 100: value is a colour number.
int16_t SetPalette(int16_t entry, int16_t value);

// The glyph table: 189 records of 34 bytes (code word low byte first, 32 pattern bytes),
// then the end word 0000h.
const uint8_t* GlyphTable();
int GlyphCount();

// Further operations of the module, which the program does not call: kept so that the
// module's library is whole.
void SetGraphicsMode(int16_t lines);  // 400: 640 x 400 colour; otherwise 200 lines
void ShowGraphicsPage(int16_t page);
// `rows` rows of 4 bytes (planes B, R, G, I) of built-in pattern 0..7.
std::string FillPattern(int16_t pattern, int16_t rows);
int16_t SwapColourBits(int16_t colour);  // bits 1 and 2 exchanged
void FadeIn();  // all 16 entries from black to the standard colours in 15 steps
void FadePalette(int16_t entry, int16_t from, int16_t to);
