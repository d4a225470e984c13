// The machine's characters as Unicode text, for a frontend that shows the text cells as
// text: JIS X 0208 characters, and the nearest readable text for the user-definable codes
// (7620h..767Eh, 7721h..777Eh), whose pictures a terminal cannot show.
#pragma once

#include <cstdint>
#include <string>

namespace frontend {

// Text of user-definable code `jis` shown in two cells (a double-byte character: two columns
// of text) or in one cell (its left 8 dots: one column). Digits in any of the digit sets
// read as digits, the own font's letters as letters, the filled triangle as "-", key caps as
// short labels, weekday symbols as the weekday kanji.
std::string userGlyphText(uint16_t jis, bool twoCells);

// The UTF-8 text of the JIS X 0208 character `jis` (row << 8 | cell); empty when it has none.
std::string jisText(uint16_t jis);

// Columns a terminal gives `utf8` (wcwidth of each character; 0 when one is unprintable).
int textColumns(const std::string& utf8);

}  // namespace frontend
