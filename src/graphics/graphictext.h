// Text drawn into graphics planes B, R, G: normal size from the character generator, narrow
// (half width) size with the built-in narrow font for ASCII.
#pragma once

#include <cstdint>
#include <string>

// column: byte column 0..79; row: dot row, or -r for text row r.
void SetGraphicTextPosition(int16_t column, int16_t row);
// colour: +100 bold, +10 reverse, 0..7 planes; mode: +100 wait for retrace, +10 all rows,
// 0 narrow, 1..9 normal size.
void SetGraphicTextColour(int16_t colour, int16_t mode);
void DrawGraphicText(const std::string& text);

const uint8_t* NarrowFont();  // 720 bytes: 48 pairs of 15 rows
void ResetGraphicText();      // tests
