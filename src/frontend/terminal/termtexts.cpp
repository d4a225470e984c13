// Graphic texts among the cells of symbols mode.
#include "frontend/terminal/termtexts.h"

#include <algorithm>

#include "frontend/terminal/glyphmap.h"
#include "pc98/pc98.h"

namespace frontend {

namespace {

constexpr int kColumns = 80, kRows = 25;

struct Glyph {
    std::string utf8;
    int columns = 1;  // 2 for a double-byte character
};

// A text on its way to the cells.
struct Placing {
    enum class State { Shown, Extends, Yields } state = State::Shown;
    int row = 0;
    int ownFirst = 0, ownLast = 0;  // the columns its dots cover
    int first = 0;                  // the column its first character goes to
    int need = 0;                   // columns of its characters
    std::vector<Glyph> glyphs;
    int colour = 0;
    int text = 0;  // its place in the texts
};

bool isBlank(const std::string& sjis) {
    return sjis == " " || sjis == "\x81\x40";
}

// The text's characters without blanks at either end, and where they go; false when it
// shows nothing or lies off the cells.
bool prepare(const pc98::GraphicText& text, Placing& p) {
    auto begin = text.chars.begin(), end = text.chars.end();
    while (begin != end && (isBlank(begin->sjis) || begin->x >= 8 * kColumns)) {
        if (begin->x >= 8 * kColumns) return false;
        ++begin;
    }
    while (end != begin && (isBlank((end - 1)->sjis) || (end - 1)->x >= 8 * kColumns)) --end;
    if (begin == end) return false;
    p.row = (text.top + text.bottom) / 2 / 16;
    if (p.row >= kRows) return false;
    p.ownFirst = text.chars.front().x / 8;
    const pc98::GraphicText::Char& last = text.chars.back();
    p.ownLast = std::min(kColumns, (last.x + last.width + 7) / 8) - 1;
    p.first = begin->x / 8;
    p.colour = text.colour;
    for (auto c = begin; c != end; ++c) {
        const int columns = c->sjis.size() == 2 ? 2 : 1;
        std::string utf8 = pc98::utf8(c->sjis);
        if (utf8 == "\xEF\xBF\xBD") utf8.clear();  // a user-defined character: "〓" or "?"
        p.glyphs.push_back({fittedText(utf8, columns), columns});
        p.need += p.glyphs.back().columns;
    }
    if (p.first + p.need - 1 > p.ownLast) p.first = std::max(p.ownFirst, p.ownLast - p.need + 1);
    return true;
}

// Its glyphs in `room` columns from its first: whole, or cut with "…".
void emit(const Placing& p, int room, std::vector<TextCell>& out) {
    const bool cut = p.need > room;
    int column = p.first;
    const int end = p.first + (cut ? room - 1 : room);
    for (const Glyph& g : p.glyphs) {
        if (column + g.columns > end) break;
        out.push_back({kColumns * p.row + column, g.utf8, g.columns == 2, p.colour, p.text});
        column += g.columns;
    }
    if (cut) out.push_back({kColumns * p.row + end, "…", false, p.colour, p.text});
}

}  // namespace

std::vector<TextCell> placeGraphicTexts(const std::vector<pc98::GraphicText>& texts,
                                        const std::vector<uint8_t>& contents) {
    using State = Placing::State;
    std::vector<Placing> placing;
    std::vector<int> owner(kColumns * kRows, -1);  // the text whose dots a cell holds
    for (size_t i = 0; i < texts.size(); ++i) {
        Placing p;
        p.text = int(i);
        if (!prepare(texts[i], p)) continue;
        const int row = kColumns * p.row;
        if (std::any_of(&contents[row + p.ownFirst], &contents[row + p.ownLast] + 1,
                        [](uint8_t c) { return c & kCellText; }))
            continue;
        if (p.first + p.need - 1 > p.ownLast)
            p.state = p.glyphs.size() > 1 ? State::Extends : State::Yields;
        for (int c = p.ownFirst; c <= p.ownLast; ++c) owner[row + c] = int(placing.size());
        placing.push_back(std::move(p));
    }
    std::vector<TextCell> out;
    std::vector<bool> taken(kColumns * kRows);  // by a text shown there
    auto take = [&](const Placing& p, int room) {
        std::fill_n(taken.begin() + kColumns * p.row + p.first, room, true);
        emit(p, room, out);
    };
    for (const Placing& p : placing)
        if (p.state == State::Shown) take(p, p.need);
    for (size_t i = 0; i < placing.size(); ++i) {
        Placing& p = placing[i];
        if (p.state != State::Extends) continue;
        int last = p.ownLast;
        while (last + 1 < kColumns && last - p.first + 1 < p.need) {
            const int cell = kColumns * p.row + last + 1;
            const int o = owner[cell];
            const bool yields = o >= 0 && placing[o].state == State::Yields;
            if ((contents[cell] & kCellText) || taken[cell] || (o >= 0 && o != int(i) && !yields) ||
                (o < 0 && (contents[cell] & kCellDots)))
                break;
            ++last;
        }
        const int room = last - p.first + 1;
        if (room < 2) continue;  // not even one character and "…": its dots stay
        take(p, room);
    }
    return out;
}

}  // namespace frontend
