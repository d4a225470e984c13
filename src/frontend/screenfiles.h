// Screen files: what the machine shows, written as PREFIX.png (the picture), .txt (the text
// screen read back as UTF-8), .vram (text codes then attributes, 4000 bytes each) and
// .gvram (graphics page 0, planes B, R, G, I, 32000 bytes each).
#pragma once

#include <cstdint>
#include <string>

#include "pc98/machine.h"

namespace frontend {

// The program's own reading of `count` text cells from (column, row) back into Shift-JIS: it
// knows which of its glyphs stand for which characters. The launcher hands it in, since
// frontends know nothing of the program.
using TextReadBack = std::string (*)(int16_t column, int16_t row, int16_t count);

// The character at (column, row), `cells` (1 or 2) wide, as the text read-back gives it:
// UTF-8 of exactly that many columns (ASCII and half-width katakana one, the rest two). What
// the read-back leaves as a code of the program's own glyphs, or anything else without a
// character, reads as 〓 when two cells wide and ? when one.
std::string readBackText(TextReadBack readBack, int column, int row, int cells);

// Writes the four files PREFIX.png .txt .vram .gvram; throws FrontendError naming the file
// that could not be written and why. `machine` is the current machine.
void writeScreenFiles(pc98::Machine& machine, const std::string& prefix, TextReadBack readBack);
// The first two of them alone: PREFIX.png and PREFIX.txt.
void writePictureAndText(pc98::Machine& machine, const std::string& prefix, TextReadBack readBack);

}  // namespace frontend
