// Symbols mode of the terminal: text cells as text, the graphics as libchafa symbols.
#include "frontend/terminal/termscreen.h"

#if ZUVEL_HAVE_CHAFA

#include <algorithm>
#include <array>
#include <charconv>

#include "frontend/terminal/glyphmap.h"
#include "frontend/terminal/graphicsymbols.h"
#include "pc98/composer.h"

namespace frontend {

namespace {

constexpr int kColumns = 80, kRows = 25;

// The nearest of the 256 xterm colours (6 x 6 x 6 cube and the grey ramp).
int xterm256(uint32_t rgb) {
    const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    auto value = [](int l) { return l ? 55 + 40 * l : 0; };
    const int lr = level(r), lg = level(g), lb = level(b);
    const int cube = 16 + 36 * lr + 6 * lg + lb;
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
    return 2 * r + 5 * g + b > 4 * 255 ? 0x000000 : 0xFFFFFF;
}

void appendNumber(std::string& out, int n) {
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

SymbolScreen::SymbolScreen(TextReadBack readBack, bool trueColour)
    : readBack_(readBack), trueColour_(trueColour) {}

SymbolScreen::~SymbolScreen() = default;

// The colour most of the cell's dots that `lit` leaves clear show (the graphics there).
uint32_t SymbolScreen::under(int index, const pc98::CellDots& lit) const {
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
            if (k == kinds && kinds < int(seen.size())) seen[kinds++] = {c, 0};
            if (k < kinds) ++seen[k].second;
        }
    }
    int best = 0;
    for (int k = 1; k < kinds; ++k)
        if (seen[k].second > seen[best].second) best = k;
    return kinds ? seen[best].first : 0;
}

const std::vector<TermCell>& SymbolScreen::cells(pc98::Machine& machine, bool hideBlinking,
                                                 bool graphicsChanged) {
    if (!symbols_) {
        symbols_ = std::make_unique<GraphicSymbols>();
        graphicsChanged = true;
    }
    if (graphicsChanged) symbols_->draw(machine);
    const uint8_t* codes = machine.textCodes();
    const uint8_t* attributes = machine.textAttributes();
    frame_.assign(kColumns * kRows, TermCell{});
    for (int i = 0; i < kColumns * kRows; ++i) {
        TermCell& cell = frame_[i];
        if (cell.continuation) continue;
        const uint8_t a = attributes[2 * i];
        const pc98::CellLook look = pc98::cellLook(machine, i, hideBlinking);
        const bool shown = (a & 0x01) && !(hideBlinking && (a & 0x02));
        const bool reverse = a & 0x04;
        const bool vline = (a & 0x10) && machine.verticalLineMode();
        const bool wide = pc98::pairedCells(codes, i);
        const bool lit = shown && !(blank(machine, i) && (!wide || blank(machine, i + 1)));
        cell.underline = a & 0x08;
        if (lit) {
            const uint32_t back = under(i, look.dots);
            cell.text = terminalText(readBack_, i % kColumns, i / kColumns, wide ? 2 : 1);
            cell.fg = reverse ? back : look.rgb;
            cell.bg = reverse ? look.rgb : back;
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
    return frame_;
}

void SymbolScreen::appendColour(std::string& out, bool foreground, uint32_t rgb) const {
    if (!trueColour_) {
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

std::string SymbolScreen::update(pc98::Machine& machine, bool hideBlinking, bool graphicsChanged) {
    cells(machine, hideBlinking, graphicsChanged);
    const bool all = shown_.size() != frame_.size();
    std::string out = all ? "\x1b[0m\x1b[2J" : "";
    int cursor = -1;                // cell the terminal's cursor stands on; -1 unknown
    const TermCell* pen = nullptr;  // the cell whose colours the terminal's pen has
    for (int i = 0; i < kColumns * kRows; ++i) {
        const TermCell& cell = frame_[i];
        if (cell.continuation) continue;
        const bool wide = i + 1 < kColumns * kRows && frame_[i + 1].continuation;
        const bool changed =
            all || !(cell == shown_[i]) || (wide && !(frame_[i + 1] == shown_[i + 1]));
        if (!changed) continue;
        if (cursor != i) {
            out += "\x1b[";
            appendNumber(out, i / kColumns + 1);
            out += ';';
            appendNumber(out, i % kColumns + 1);
            out += 'H';
        }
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
    shown_ = frame_;
    return out;
}

}  // namespace frontend

#endif  // ZUVEL_HAVE_CHAFA
