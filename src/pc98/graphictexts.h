// The texts the program drew into the graphics planes, kept for displays that show text as
// characters (the terminal's symbols mode): what each said, where, in which colour, for as
// long as the dots it covers stand unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc98 {

class Memory;

// One graphic text: its characters (Shift-JIS) and the dot columns each covers, its dots in
// the dot rows top .. bottom.
struct GraphicText {
    struct Char {
        std::string sjis;  // one character
        int x = 0;         // its first dot column
        int width = 0;     // its dots: 4 or 8 for a single-byte one (narrow, normal), twice that
    };                     // for a double-byte one
    std::vector<Char> chars;
    int top = 0, bottom = 0;  // its first and last dot rows with dots
    int colour = 0;           // 0..7, the palette entry of its dots
};

class GraphicTexts {
  public:
    static constexpr size_t kKept = 512;  // the most kept at once; the oldest go first

    // The program drew `text` at plane byte offset `offset` (80 x dot row + byte column) of
    // `page`, `singleWidth` dots a single-byte character, dots in the glyph rows of `litRows`
    // (bit r: row r). It ends the texts kept of that page that it covers in part or whole.
    void drawn(Memory& memory, int page, uint16_t offset, int singleWidth, uint16_t litRows,
               int colour, std::string_view text);
    // The texts of `page` whose dots stand as drawn, in the order they were drawn; the others
    // are let go.
    std::vector<GraphicText> standing(Memory& memory, int page);
    void reset() { kept_.clear(); }

  private:
    struct Kept {
        GraphicText text;
        int page = 0;
        int firstByte = 0, lastByte = 0;  // byte columns 0..79 it covers
        uint64_t sum = 0;                 // of the plane bytes it covers
    };
    static uint64_t checksum(Memory& memory, const Kept& kept);
    std::vector<Kept> kept_;
};

}  // namespace pc98
