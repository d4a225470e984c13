// Text regions: clear a rectangle to white blanks, scroll it by whole cells.
#pragma once

#include <cstdint>

// planes bit 0 codes A000h, 1 attributes A200h, 2 codes A100h, 3 attributes A300h;
// planes 0: clear the rectangle to white blanks instead.
void DefineRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t planes);
void ScrollRegion(int16_t dx, int16_t dy);
void ScrollOutputUp();
void ReadRegion(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
void SetSmoothScrollArea(int16_t a, int16_t b);
void SetSmoothScrollOffset(int16_t lines);
// Output area follows a new bottom row (SetBottomLimit).
void SetOutputAreaHeight(int16_t rows);
void ResetRegions();  // tests
