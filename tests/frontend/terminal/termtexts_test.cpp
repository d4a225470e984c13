// Symbols mode's graphic texts among the cells: whole in their own cells, moved left within
// them, taking the blank cells after them up to the next text, character or dots, cut there
// with "…", and single characters without room left as dots.
#include "frontend/terminal/termtexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::kCellDots;
using frontend::kCellText;

// A text of single-byte characters (and "・", "さ" as double-byte ones) at dot column x,
// each `width` dots wide, its dots in cell row `row`.
pc98::GraphicText text(int x, int row, const std::string& utf8Chars, int width = 4) {
    pc98::GraphicText t;
    t.top = 16 * row + 3;
    t.bottom = 16 * row + 13;
    t.colour = 7;
    for (size_t i = 0; i < utf8Chars.size();) {
        const bool dot = utf8Chars.compare(i, 3, "・") == 0,
                   sa = utf8Chars.compare(i, 3, "さ") == 0;
        const std::string sjis = dot ? "\x81\x45" : sa ? "\x82\xB3" : utf8Chars.substr(i, 1);
        const int w = sjis.size() == 2 ? 2 * width : width;
        t.chars.push_back({sjis, x, w});
        x += w;
        i += sjis.size() == 2 ? 3 : 1;
    }
    return t;
}

// Row `row` of the placed characters, "." where none is; a wide one takes its two cells.
std::string row(const std::vector<frontend::TextCell>& cells, int row) {
    std::vector<std::string> line(80, ".");
    for (const frontend::TextCell& c : cells) {
        if (c.index / 80 != row) continue;
        line[c.index % 80] = c.utf8;
        if (c.wide) line[c.index % 80 + 1] = "";
    }
    std::string out;
    for (const std::string& s : line) out += s;
    return out.substr(0, out.find_last_not_of('.') + 1);
}

TEST(TerminalTexts, PlacedWholeMovedCutOrLeftAsDots) {
    struct Case {
        const char* what;
        std::vector<pc98::GraphicText> texts;
        std::vector<std::pair<int, uint8_t>> contents;  // column of row 1, what is there
        std::string row1;
    };
    const std::vector<Case> cases = {
        {"normal size, its blanks left out", {text(8, 1, " 050", 8)}, {}, "..050"},
        {"a right-aligned narrow label moved left", {text(0, 1, "   250")}, {}, "250"},
        {"a name takes the blanks up to a figure",
         {text(296, 1, "HOSHINO-NET")},
         {{50, kCellText}},
         ".....................................HOSHINO-NET"},
        {"cut where the figure begins",
         {text(296, 1, "KAWASEMI BBS NET")},
         {{48, kCellText}},
         ".....................................KAWASEMI B…"},
        {"cut at lit dots", {text(0, 1, "  1000")}, {{3, kCellDots}}, "10…"},
        {"a kana name", {text(296, 1, "ささx")}, {}, ".....................................ささx"},
        {"the day axis: numbers over the dots of the odd days",
         {text(32, 1, "・"), text(40, 1, " 2"), text(104, 1, "10"), text(112, 1, "・"),
          text(120, 1, "12"), text(128, 1, "・")},
         {},
         ".....2.......1012"},
        {"a single wide character in one cell stays dots", {text(72, 1, "さ")}, {}, ""},
        {"no room at all: dots", {text(0, 1, "AB")}, {{1, kCellText}}, ""},
        {"over the text screen: dots", {text(8, 1, "1 00", 8)}, {{3, kCellText}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> contents(80 * 25);
        for (const auto& [column, what] : c.contents) contents[80 + column] = what;
        const std::vector<frontend::TextCell> placed =
            frontend::placeGraphicTexts(c.texts, contents);
        EXPECT_EQ(row(placed, 1), c.row1);
        for (const frontend::TextCell& p : placed) EXPECT_EQ(p.colour, 7);
    }
}

}  // namespace
