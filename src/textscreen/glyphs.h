// The program's 189 user-defined characters and the graphics palette.
#pragma once

#include <cstdint>
#include <string>

// 1 swap the program's glyphs in, 0 swap the machine's back, 2 define all as solid blocks.
void LoadUserGlyphs(int16_t mode);
int16_t UserGlyphsLoaded();
// entry 100..115: entry - 100 gets 0xRGB value; entry < 100: value is a colour number.
int16_t SetPalette(int16_t entry, int16_t value);

// The glyph table: 189 records of 34 bytes (code word low byte first, 32 pattern bytes),
// then the end word 0000h.
const uint8_t* GlyphTable();
int GlyphCount();

// Further operations of the module.
void SetGraphicsMode(int16_t lines);
void ShowGraphicsPage(int16_t page);
std::string FillPattern(int16_t pattern, int16_t rows);
int16_t SwapColourBits(int16_t colour);
void FadeIn();
void FadePalette(int16_t entry, int16_t from, int16_t to);
