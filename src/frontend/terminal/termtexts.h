// Symbols mode's graphic texts: where among the terminal's cells each text the program drew
// into the graphics planes (a net's name, a scale label, a day's number) reads as characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc98/graphictexts.h"

namespace frontend {

// What lies in a cell of 80 x 25 besides a graphic text's own dots.
enum CellContent : uint8_t {
    kCellText = 1,  // a character (or reverse, underline, vertical line) of the text screen
    kCellDots = 2,  // lit graphics dots
};

// A character of a graphic text, in cell `index` (80 * row + column).
struct TextCell {
    int index = 0;
    std::string utf8;   // one character
    bool wide = false;  // two columns: this cell and the next
    int colour = 0;     // the text's palette entry
    int text = 0;       // the text's place in the texts placed
};

// The dots of a graphic text shown as characters, which the graphics' symbols leave out:
// those of colour `rgb` in dot columns x0..x1 and dot rows y0..y1.
struct HiddenDots {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    uint32_t rgb = 0;
    bool operator==(const HiddenDots&) const = default;
};

// Where `texts` read as characters among cells of `contents` (80 x 25 CellContent bits).
// A text takes the cell row that holds the middle of its dots and the cells its dots cover,
// its blanks at either end left out and the rest set at its first character's cell, moved
// left within its own cells where it would overrun them. A text that needs more cells than
// its dots cover (two narrow letters share one cell) takes the blank cells after it, up to
// the next text, character or lit dots, and is cut there with "…". Cells of a single
// character with no room of its own (a kanji or "・" in one cell's dots) are blank to the
// others; that character keeps its dots. Characters over the text screen are left out.
std::vector<TextCell> placeGraphicTexts(const std::vector<pc98::GraphicText>& texts,
                                        const std::vector<uint8_t>& contents);

}  // namespace frontend
