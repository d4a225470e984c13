// The machine's characters as terminal text: what the program's own read-back makes of a
// cell, fitted to the columns a terminal gives it.
#pragma once

#include <string>

#include "frontend/screenfiles.h"

namespace frontend {

// The character at (column, row), `cells` (1 or 2) wide, as the read-back gives it (as in
// the .txt screen file), padded so that a terminal gives it exactly `cells` columns.
std::string terminalText(TextReadBack readBack, int column, int row, int cells);

// `utf8`, one character, padded so that a terminal gives it exactly `cells` (1 or 2) columns;
// "〓" or "?" where it cannot.
std::string fittedText(const std::string& utf8, int cells);

// Columns a terminal gives `utf8` (wcwidth of each character; 0 when one is unprintable).
int textColumns(const std::string& utf8);

}  // namespace frontend
