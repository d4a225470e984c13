// Text output straight into the text VRAM: Shift-JIS to JIS cells, attribute codes, the
// program's own glyphs, padding, the write position and scrolling at the bottom.
#pragma once

#include <cstdint>
#include <string>

#include "textscreen/textscreen.h"

uint8_t AttributeByte(AttributeCode code);  // code < 7000 only
void ShiftJisToJis(uint8_t s1, uint8_t s2, uint8_t& j1, uint8_t& j2);
void JisToShiftJis(uint8_t j1, uint8_t j2, uint8_t& s1, uint8_t& s2);

// The modes of ClearScreen, added: below 10 kText (every cell a white blank, the write
// position home) and kGraphics (both graphics pages); kPlanes and the bits of the planes
// clears those planes of the drawing page; kGraphicsOff and kGraphicsOn switch the
// graphics display.
namespace clear {
constexpr int16_t kText = 1, kGraphics = 2;
constexpr int16_t kPlanes = 10, kPlaneB = 1, kPlaneR = 2, kPlaneG = 4, kPlaneI = 8;
constexpr int16_t kGraphicsOff = 30, kGraphicsOn = 31;
}  // namespace clear
void ClearScreen(int16_t mode);
void Locate(int16_t column, int16_t row);
void PrintText(const std::string& text);
void PrintPlain(const std::string& text);
void SetPrintAttribute(AttributeCode code);
void SetPadWidth(int16_t width);
void SetGlyphStyle(int16_t style);
void FillAttributes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, AttributeCode code);

// Up to 80 cells from (column, row) back to Shift-JIS: the blank glyph 7620h to a blank,
// the one-cell digit glyphs to "0".."9", 767Eh to "-", the own-font letters 7721h..777Eh to
// their ASCII character, a cell left blank by scrolling to a blank. Other one-cell
// characters of double-byte codes (JIS rows 29h..2Bh, other user-defined codes) give their
// two Shift-JIS bytes (EBxxh, ECxxh for the user-defined ones), as does a two-cell
// character. A half whose other half lies outside the cells read gives a blank, so reading
// a single cell tells a one-cell from a two-cell character. The screen files' text is read
// back with it.
std::string ReadCells(int16_t column, int16_t row, int16_t count);
// Back to the state of program start (ResetProgram).
void ResetTextOutput();

// Further operations of the module, which the program does not call: kept so that the
// module's library is whole.
int16_t WriteColumn();
int16_t WriteRow();
AttributeCode PrintAttribute();
AttributeCode CellAttributeCode(int16_t column, int16_t row);
void WhitenRow(int16_t row, int16_t x1, int16_t x2);
void SetBottomLimit(int16_t row);  // the output area ends with this row (0..24)
void SetSubstitution(bool on);
