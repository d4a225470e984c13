// Text output straight into the text VRAM: Shift-JIS to JIS cells, attribute codes, the
// program's own glyphs, padding, the write position and scrolling at the bottom.
#pragma once

#include <cstdint>
#include <string>

#include "textscreen/textscreen.h"

uint8_t AttributeByte(AttributeCode code);  // code < 7000 only
void ShiftJisToJis(uint8_t s1, uint8_t s2, uint8_t& j1, uint8_t& j2);

// mode < 10: bit 1 clears both graphics pages, bit 0 the text screen; 10..29 clear planes
// of the drawing page; 30 graphics display off, 31 on.
void ClearScreen(int16_t mode);
void Locate(int16_t column, int16_t row);
void PrintText(const std::string& text);
void PrintPlain(const std::string& text);
void SetPrintAttribute(AttributeCode code);
void SetPadWidth(int16_t width);
void SetGlyphStyle(int16_t style);
void FillAttributes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, AttributeCode code);

// Further operations of the module.
std::string ReadCells(int16_t column, int16_t row, int16_t count);  // back to Shift-JIS
int16_t WriteColumn();
int16_t WriteRow();
AttributeCode PrintAttribute();
AttributeCode CellAttributeCode(int16_t column, int16_t row);
void WhitenRow(int16_t row, int16_t x1, int16_t x2);
void SetBottomLimit(int16_t row);
void SetSubstitution(bool on);
// Back to the state of program start (tests).
void ResetTextOutput();
