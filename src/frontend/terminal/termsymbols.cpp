// Symbols mode of the terminal: text cells as text, the graphics as libchafa symbols.
#include "frontend/terminal/termscreen.h"

#if ZUVEL_HAVE_CHAFA

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

#include "frontend/terminal/glyphmap.h"
#include "frontend/terminal/graphicsymbols.h"
#include "frontend/terminal/termtexts.h"
#include "pc98/composer.h"

namespace frontend {

namespace {

// Draws the screen as 80 x 25 coloured character cells and sends the terminal those that changed.
// update() starts with cells(), which records what the text screen holds, lets placeTexts() claim
// cells for graphic texts, has the symbols drawn without those texts' dots and then fills frame_.
// rowToLeaveOut() relies on the contents_ bits this leaves behind. The rows kept go into view_,
// which is compared with shown_ to write cursor moves, colours and text.
constexpr int kColumns = 80, kRows = 25;

// The nearest of the 256 xterm colours (6 x 6 x 6 cube and the grey ramp).
int xterm256(uint32_t rgb) {
    const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    // The cube's levels are 0, 95, 135, 175, 215 and 255, and the limits lie about midway between
    // them: 114 gives level 1 (95), 115 level 2 (135).
    auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    auto value = [](int l) { return l ? 55 + 40 * l : 0; };
    const int lr = level(r), lg = level(g), lb = level(b);
    const int cube = 16 + 36 * lr + 6 * lg + lb;
    // The ramp runs from 8 to 238 in steps of 10. A grey of 128 gives step 12, exactly 128, while
    // the cube offers 135, so the result is 244. On a tie the cube wins.
    const int grey = std::min(23, std::max(0, (r + g + b) / 3 - 3) / 10);
    const int gv = 8 + 10 * grey;
    auto dist = [&](int x, int y, int z) {
        return (r - x) * (r - x) + (g - y) * (g - y) + (b - z) * (b - z);
    };
    return dist(gv, gv, gv) < dist(value(lr), value(lg), value(lb)) ? 232 + grey : cube;
}

// A colour that stands apart from `rgb`, for text that would vanish in its background.
uint32_t apart(uint32_t rgb) {
    const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    // Green weighs most and blue least; the limit is half of white's 8 * 255. Pure green (1275)
    // gets black, pure red (510) gets white.
    return 2 * r + 5 * g + b > 4 * 255 ? 0x000000 : 0xFFFFFF;
}

void appendNumber(std::string& out, int n) {
    // An int takes at most 11 characters, sign included, so to_chars has room; it writes no
    // terminating zero.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// Whether cell `index`'s character has no lit dots of its own.
bool blank(pc98::Machine& machine, int index) {
    const uint8_t* codes = machine.textCodes();
    return pc98::cellGlyph(machine.cg(), codes[2 * index], codes[2 * index + 1]) ==
           pc98::CellDots{};
}

}  // namespace

SymbolScreen::SymbolScreen(TextReadBack readBack, bool trueColour, int rows)
    : readBack_(readBack), trueColour_(trueColour), rows_(std::min(rows, kRows)) {}

// Defined here because the header only declares GraphicSymbols, and unique_ptr needs the full type
// to delete it.
SymbolScreen::~SymbolScreen() = default;

// The colour most of the cell's dots that `lit` leaves clear show (the graphics there).
uint32_t SymbolScreen::under(int index, const pc98::CellDots& lit) const {
    // In a cell of one colour the top-left dot speaks for all, which saves the count below; a
    // fully covered cell shows no graphics and gives 0.
    if (symbols_->uniform(index)) {
        const bool covered =
            std::all_of(lit.begin(), lit.end(), [](uint8_t r) { return r == 0xFF; });
        return covered ? 0 : symbols_->graphics().at(index % kColumns * 8, index / kColumns * 16);
    }
    std::array<std::pair<uint32_t, int>, 16> seen{};
    int kinds = 0;
    const int x0 = index % kColumns * 8, y0 = index / kColumns * 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (lit[y] & (0x80 >> x)) continue;
            const uint32_t c = symbols_->graphics().at(x0 + x, y0 + y);
            int k = 0;
            while (k < kinds && seen[k].first != c) ++k;
            // At most 16 colours are counted; a further one is passed over once the table is full.
            if (k == kinds && kinds < int(seen.size())) seen[kinds++] = {c, 0};
            if (k < kinds) ++seen[k].second;
        }
    }
    int best = 0;
    // On a tie the colour met first stays.
    for (int k = 1; k < kinds; ++k)
        if (seen[k].second > seen[best].second) best = k;
    return kinds ? seen[best].first : 0;
}

const std::vector<TermCell>& SymbolScreen::cells(pc98::Machine& machine, bool hideBlinking,
                                                 bool graphicsChanged) {
    // Made on first use. The new object has drawn nothing yet, so a draw is forced whatever the
    // caller says.
    if (!symbols_) {
        symbols_ = std::make_unique<GraphicSymbols>();
        graphicsChanged = true;
    }
    // First the text screen, then the graphic texts in the cells it leaves, then the graphics
    // as symbols without the dots of the texts shown as text.
    const uint8_t* codes = machine.textCodes();
    const uint8_t* attributes = machine.textAttributes();
    frame_.assign(kColumns * kRows, TermCell{});
    contents_.assign(kColumns * kRows, 0);
    looks_.resize(kColumns * kRows);
    for (int i = 0; i < kColumns * kRows; ++i) {
        TextLook& t = looks_[i];
        const uint8_t a = attributes[2 * i];
        t.look = pc98::cellLook(machine, i, hideBlinking);
        const bool shown = (a & 0x01) && !(hideBlinking && (a & 0x02));
        t.reverse = a & 0x04;
        t.vline = (a & 0x10) && machine.verticalLineMode();
        t.underline = a & 0x08;
        t.wide = pc98::pairedCells(codes, i);
        // A wide character counts as blank only when both halves are; cell i + 1 is looked at only
        // for a pair.
        t.lit = shown && !(blank(machine, i) && (!t.wide || blank(machine, i + 1)));
        if (t.lit || t.reverse || t.vline || t.underline) contents_[i] = kCellText;
        // Stepping over the right half leaves its looks_ entry from an earlier call. That is
        // harmless: the loop below marks the cell as a continuation before reaching it, and skips
        // it.
        if (t.lit && t.wide) contents_[++i] = kCellText;  // its right half
    }
    const std::vector<TextCell> placed = placeTexts(machine);
    // Must come after placeTexts(), which fills hidden_, and before the first under(), which reads
    // the drawn graphics. A text that appears, moves or goes changes hidden_ and so forces a
    // redraw even when the graphics are the same.
    if (graphicsChanged || hidden_ != shownHidden_) symbols_->draw(machine, hidden_);
    shownHidden_ = hidden_;
    for (int i = 0; i < kColumns * kRows; ++i) {
        TermCell& cell = frame_[i];
        if (cell.continuation) continue;
        const TextLook& t = looks_[i];
        const pc98::CellLook& look = t.look;
        const bool lit = t.lit, reverse = t.reverse, vline = t.vline, wide = t.wide;
        cell.underline = t.underline;
        if (lit) {
            const uint32_t back = under(i, look.dots);
            cell.text = terminalText(readBack_, i % kColumns, i / kColumns, wide ? 2 : 1);
            cell.fg = reverse ? back : look.rgb;
            cell.bg = reverse ? look.rgb : back;
            // Replaces whichever side came from the graphics and keeps the text's own colour:
            // white text on white graphics gets a black background, and in reverse a black
            // foreground.
            if (cell.fg == cell.bg) (reverse ? cell.fg : cell.bg) = apart(look.rgb);
            if (wide) frame_[i + 1].continuation = true;
        } else if (reverse) {
            cell.text = " ";
            cell.bg = look.rgb;
        } else if (vline || cell.underline) {
            cell.text = vline ? "▏" : " ";
            cell.fg = look.rgb;
            cell.bg = under(i, look.dots);
        } else {
            symbols_->cell(i, cell);
        }
    }
    // Comes last, replacing what the loop above put in these cells. No dots are masked for
    // under(), as the symbols were already drawn without the text's.
    for (const TextCell& t : placed) {
        TermCell& cell = frame_[t.index];
        cell = TermCell{};
        cell.text = t.utf8;
        cell.fg = pc98::paletteToRgb(machine.paletteRgb(t.colour));
        cell.bg = under(t.index, pc98::CellDots{});
        if (cell.fg == cell.bg) cell.bg = apart(cell.fg);
        if (t.wide) {
            frame_[t.index + 1] = TermCell{};
            frame_[t.index + 1].continuation = true;
        }
    }
    return frame_;
}

// Where the graphic texts read as characters (their cells then hold text), and in hidden_
// their dots, which the symbols leave out.
std::vector<TextCell> SymbolScreen::placeTexts(pc98::Machine& machine) {
    // Cleared before the early return, so that texts which have gone no longer hide dots.
    hidden_.clear();
    const std::vector<pc98::GraphicText> texts = machine.shownGraphicTexts();
    if (texts.empty()) return {};
    for (int i = 0; i < kColumns * kRows; ++i) {
        uint8_t lit = 0;
        for (int p = 0; p < 4; ++p) {
            const uint8_t* plane = machine.plane(machine.displayPage(), p);
            // A plane has 80 bytes to a dot line, one for each cell: cell 81 (row 1, column 1)
            // starts at byte 16 * 80 + 1 = 1281.
            for (int y = 0; y < 16; ++y)
                lit |= plane[(i / kColumns * 16 + y) * kColumns + i % kColumns];
        }
        if (lit) contents_[i] |= kCellDots;
    }
    std::vector<TextCell> placed = placeGraphicTexts(texts, contents_);
    for (const TextCell& t : placed) {
        contents_[t.index] |= kCellText;
        const pc98::GraphicText& text = texts[size_t(t.text)];
        const pc98::GraphicText::Char& last = text.chars.back();
        // The right edge is inclusive and held to 639, the last dot of a line.
        const HiddenDots dots{text.chars.front().x, std::min(kColumns * 8, last.x + last.width) - 1,
                              text.top, text.bottom,
                              pc98::paletteToRgb(machine.paletteRgb(text.colour))};
        // Successive cells of one text give equal dots, so comparing with the last entry keeps one
        // for the run.
        if (hidden_.empty() || !(hidden_.back() == dots)) hidden_.push_back(dots);
    }
    return placed;
}

void SymbolScreen::appendColour(std::string& out, bool foreground, uint32_t rgb) const {
    if (!trueColour_) {
        // Starts with ';' because it continues the escape sequence update() has opened; the caller
        // adds the closing 'm'.
        out += foreground ? ";38;5;" : ";48;5;";
        appendNumber(out, xterm256(rgb));
        return;
    }
    out += foreground ? ";38;2;" : ";48;2;";
    appendNumber(out, int(rgb >> 16 & 255));
    out += ';';
    appendNumber(out, int(rgb >> 8 & 255));
    out += ';';
    appendNumber(out, int(rgb & 255));
}

int SymbolScreen::rowToLeaveOut(pc98::Machine& machine) const {
    int best = kRows - 1;
    int fewest = -1;  // lit dots of the best row without text so far; -1: none yet
    for (int row = 0; row < kRows; ++row) {
        if (std::any_of(&contents_[kColumns * row], &contents_[kColumns * (row + 1)],
                        [](uint8_t c) { return c & kCellText; }))
            continue;
        int dots = 0;  // of a colour other than 0
        // With the graphics off each row counts 0 dots, so the topmost row without text is taken.
        if (machine.graphicsShown()) {
            const int page = machine.displayPage();
            // Row 2 covers bytes 2560 to 3839. The planes are joined before counting, so a dot lit
            // in several planes counts once.
            for (int at = 16 * row * kColumns; at < 16 * (row + 1) * kColumns; ++at)
                dots +=
                    std::popcount(uint8_t(machine.plane(page, 0)[at] | machine.plane(page, 1)[at] |
                                          machine.plane(page, 2)[at] | machine.plane(page, 3)[at]));
        }
        if (fewest < 0 || dots < fewest) {
            best = row;
            fewest = dots;
        }
    }
    return best;
}

std::string SymbolScreen::update(pc98::Machine& machine, bool hideBlinking, bool graphicsChanged) {
    cells(machine, hideBlinking, graphicsChanged);
    leftOut_ = rows_ < kRows ? rowToLeaveOut(machine) : -1;
    view_.clear();
    // Rows below the one left out move up by one, so from here on `i` counts terminal cells, not
    // screen cells.
    for (int row = 0; row < kRows; ++row)
        if (row != leftOut_)
            view_.insert(view_.end(), frame_.begin() + kColumns * row,
                         frame_.begin() + kColumns * (row + 1));
    const int cellsShown = int(view_.size());
    // shown_ is empty at first and after forget(), which makes the sizes differ: clear and send
    // everything.
    const bool all = shown_.size() != view_.size();
    std::string out = all ? "\x1b[0m\x1b[2J" : "";
    int cursor = -1;                // cell the terminal's cursor stands on; -1 unknown
    const TermCell* pen = nullptr;  // the cell whose colours the terminal's pen has
    for (int i = 0; i < cellsShown; ++i) {
        const TermCell& cell = view_[i];
        if (cell.continuation) continue;
        const bool wide = i + 1 < cellsShown && view_[i + 1].continuation;
        // A wide character is sent again when its right half alone differs, for instance where
        // that cell held a character of its own before.
        const bool changed =
            all || !(cell == shown_[i]) || (wide && !(view_[i + 1] == shown_[i + 1]));
        if (!changed) continue;
        // Neighbouring changed cells need no move, as writing one leaves the cursor on the next.
        // Positions count from 1: cell 161 is row 3, column 2.
        if (cursor != i) {
            out += "\x1b[";
            appendNumber(out, i / kColumns + 1);
            out += ';';
            appendNumber(out, i % kColumns + 1);
            out += 'H';
        }
        // The leading 0 resets the pen, which is how an underline ends; both colours must
        // therefore follow each time.
        if (!pen || pen->fg != cell.fg || pen->bg != cell.bg || pen->underline != cell.underline) {
            out += cell.underline ? "\x1b[0;4" : "\x1b[0";
            appendColour(out, true, cell.fg);
            appendColour(out, false, cell.bg);
            out += 'm';
        }
        pen = &cell;
        out += cell.text;
        cursor = i + (wide ? 2 : 1);
        if (cursor % kColumns == 0) cursor = -1;  // the terminal waits to wrap
    }
    // From here the bytes count as shown, so a caller that does not deliver them all has to call
    // forget().
    shown_ = view_;
    return out;
}

}  // namespace frontend

#endif  // ZUVEL_HAVE_CHAFA
