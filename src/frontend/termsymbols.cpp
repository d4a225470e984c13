// Symbols mode of the terminal: text cells as text, the graphics as libchafa symbols.
#include "frontend/termscreen.h"

#if ZUVEL_HAVE_CHAFA

#include <chafa.h>

#include <algorithm>
#include <array>

#include "frontend/glyphmap.h"
#include "pc98/composer.h"

namespace frontend {

namespace {

// Builds the screen as 80 x 25 character cells and writes the ones that changed. The graphics
// planes are composed and turned into symbols by one libchafa canvas for each text row. Each cell
// then becomes a text character, a reversed blank, a line or one of those symbols, in that order
// of preference. The canvases and the composed graphics must be up to date before cells are built,
// because backgrounds of text are picked from the graphics too. The finished frame is compared
// with the one last written, and an emptied copy of that causes a full redraw.
constexpr int kColumns = 80, kRows = 25;

// The nearest of the 256 xterm colours (6 x 6 x 6 cube and the grey ramp).
int xterm256(uint32_t rgb) {
    const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    // The cube's levels are 0, 95, 135, 175, 215 and 255, unevenly spaced at the dark end. The
    // limits lie about midway: 114 goes to 95, 115 to 135, and from there on every 40 steps up one
    // level.
    auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    auto value = [](int l) { return l ? 55 + 40 * l : 0; };
    const int lr = level(r), lg = level(g), lb = level(b);
    const int cube = 16 + 36 * lr + 6 * lg + lb;
    // The ramp runs from 8 to 238 in steps of 10. An average of 128 gives 125 / 10 = 12, which is
    // grey 128.
    const int grey = std::min(23, std::max(0, (r + g + b) / 3 - 3) / 10);
    const int gv = 8 + 10 * grey;
    auto dist = [&](int x, int y, int z) {
        return (r - x) * (r - x) + (g - y) * (g - y) + (b - z) * (b - z);
    };
    // The smaller squared distance wins, the cube on a tie. For 0x808080 the cube offers 135 and
    // the ramp exactly 128, so the result is 232 + 12 = 244.
    return dist(gv, gv, gv) < dist(value(lr), value(lg), value(lb)) ? 232 + grey : cube;
}

// A colour that stands apart from `rgb`, for text that would vanish in its background.
uint32_t apart(uint32_t rgb) {
    const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    // A rough brightness with weights that add up to 8, compared with half its maximum of 8 * 255.
    // Pure green (1275 against 1020) gets black, pure red (510) gets white.
    return 2 * r + 5 * g + b > 4 * 255 ? 0x000000 : 0xFFFFFF;
}

// Whether cell `index`'s character has no lit dots of its own.
bool blank(pc98::Machine& machine, int index) {
    // The code takes two bytes a cell. The glyph itself is tested, so any code whose pattern is
    // empty counts as blank, not just the space.
    const uint8_t* codes = machine.textCodes();
    return pc98::cellGlyph(machine.cg(), codes[2 * index], codes[2 * index + 1]) ==
           pc98::CellDots{};
}

}  // namespace

// The displayed graphics alone, and libchafa's symbols for them: one canvas a text row,
// each cell of symbols for 8 x 16 dots (the canvas has the picture's exact geometry, so
// nothing is resampled), a row's symbols redone only when its dots changed.
struct SymbolScreen::Symbols {
    static constexpr int kRowDots = pc98::Picture::kWidth * 16;

    Symbols() {
        chafa_set_n_threads(1);  // a row of 80 cells: threads cost more than they give
        ChafaSymbolMap* map = chafa_symbol_map_new();
        chafa_symbol_map_add_by_tags(
            map, ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                 CHAFA_SYMBOL_TAG_SPACE));
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
        chafa_canvas_config_set_geometry(config, kColumns, 1);
        chafa_canvas_config_set_cell_geometry(config, 8, 16);
        chafa_canvas_config_set_symbol_map(config, map);
        // With a canvas for each row, one row can be redrawn while the symbols of the others are
        // kept.
        for (ChafaCanvas*& canvas : canvases) canvas = chafa_canvas_new(config);
        chafa_canvas_config_unref(config);
        chafa_symbol_map_unref(map);
    }
    ~Symbols() {
        for (ChafaCanvas* canvas : canvases) chafa_canvas_unref(canvas);
    }
    // A copy would release the same canvases a second time.
    Symbols(const Symbols&) = delete;
    Symbols& operator=(const Symbols&) = delete;

    void draw(pc98::Machine& machine) {
        pc98::composeGraphics(machine, graphics);
        // Nothing has been drawn yet, so there is no earlier row to compare with.
        const bool all = drawn.pixels.empty();
        rgb.resize(kRowDots * 3);
        for (int row = 0; row < kRows; ++row) {
            const auto first = graphics.pixels.begin() + row * kRowDots;
            if (!all && std::equal(first, first + kRowDots, drawn.pixels.begin() + row * kRowDots))
                continue;
            for (int i = 0; i < kRowDots; ++i) {
                // Unpacked byte by byte into the R, G, B order that libchafa is told to expect,
                // whatever the byte order of the host.
                rgb[3 * i] = uint8_t(first[i] >> 16);
                rgb[3 * i + 1] = uint8_t(first[i] >> 8);
                rgb[3 * i + 2] = uint8_t(first[i]);
            }
            chafa_canvas_draw_all_pixels(canvases[row], CHAFA_PIXEL_RGB8, rgb.data(),
                                         pc98::Picture::kWidth, 16, pc98::Picture::kWidth * 3);
        }
        // Replaced after the loop, so that each row is compared with what its canvas really holds.
        drawn.pixels = graphics.pixels;
    }

    void cell(int index, TermCell& out) const {
        ChafaCanvas* canvas = canvases[index / kColumns];
        // Each canvas is a single cell high, hence row 0 in the calls below.
        const int x = index % kColumns;
        const gunichar c = chafa_canvas_get_char_at(canvas, x, 0);
        gint fg = 0, bg = 0;
        chafa_canvas_get_colors_at(canvas, x, 0, &fg, &bg);
        char utf8[8];
        // The function writes no terminating zero, so the returned length bounds the text.
        const int n = g_unichar_to_utf8(c, utf8);
        out.text.assign(utf8, size_t(n));
        // libchafa reports a transparent colour as a negative number; it is shown as black.
        out.fg = uint32_t(fg < 0 ? 0 : fg) & 0xFFFFFF;
        out.bg = uint32_t(bg < 0 ? 0 : bg) & 0xFFFFFF;
        out.underline = false;
    }

    std::array<ChafaCanvas*, kRows> canvases{};
    pc98::Picture graphics;                // the shown graphics, without the text
    pc98::Picture drawn = {.pixels = {}};  // the graphics the canvases hold; empty: none
    std::vector<uint8_t> rgb;              // a row of them as RGB bytes, libchafa's input
};

SymbolScreen::SymbolScreen(TextReadBack readBack, bool trueColour)
    : readBack_(readBack), trueColour_(trueColour) {}

// Defined here, where Symbols is complete, as the unique_ptr needs the full type to delete it.
SymbolScreen::~SymbolScreen() = default;

// The colour most of the cell's dots that `lit` leaves clear show (the graphics there).
uint32_t SymbolScreen::under(int index, const pc98::CellDots& lit) const {
    // A tally of the colours in order of appearance. Should there be more than 16, the later ones
    // are not counted.
    std::array<std::pair<uint32_t, int>, 16> seen{};
    int kinds = 0;
    const int x0 = index % kColumns * 8, y0 = index / kColumns * 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Bit 0x80 is the leftmost dot. Dots of the character itself are left out, as they
            // hide the graphics.
            if (lit[y] & (0x80 >> x)) continue;
            const uint32_t c = symbols_->graphics.at(x0 + x, y0 + y);
            int k = 0;
            while (k < kinds && seen[k].first != c) ++k;
            if (k == kinds && kinds < int(seen.size())) seen[kinds++] = {c, 0};
            if (k < kinds) ++seen[k].second;
        }
    }
    int best = 0;
    for (int k = 1; k < kinds; ++k)
        if (seen[k].second > seen[best].second) best = k;
    // When the character covers all 128 dots, nothing was counted and the result is black.
    return kinds ? seen[best].first : 0;
}

const std::vector<TermCell>& SymbolScreen::cells(pc98::Machine& machine, bool hideBlinking,
                                                 bool graphicsChanged) {
    if (!symbols_) {
        // Made at the first use. New canvases are empty, so they have to be drawn whatever the
        // caller says about changes.
        symbols_ = std::make_unique<Symbols>();
        graphicsChanged = true;
    }
    if (graphicsChanged) symbols_->draw(machine);
    const uint8_t* codes = machine.textCodes();
    const uint8_t* attributes = machine.textAttributes();
    // Starts from default cells, which also clears the continuation marks of the last frame.
    frame_.assign(kColumns * kRows, TermCell{});
    for (int i = 0; i < kColumns * kRows; ++i) {
        TermCell& cell = frame_[i];
        // The left half, handled one step earlier, already stands for this cell.
        if (cell.continuation) continue;
        const uint8_t a = attributes[2 * i];
        const pc98::CellLook look = pc98::cellLook(machine, i, hideBlinking);
        const bool shown = (a & 0x01) && !(hideBlinking && (a & 0x02));
        const bool reverse = a & 0x04;
        const bool vline = (a & 0x10) && machine.verticalLineMode();
        const bool wide = pc98::pairedCells(codes, i);
        // A wide character counts as blank only if both halves are: one with dots in its right
        // half alone is still written as text.
        const bool lit = shown && !(blank(machine, i) && (!wide || blank(machine, i + 1)));
        cell.underline = a & 0x08;
        if (lit) {
            const uint32_t back = under(i, look.dots);
            cell.text = terminalText(readBack_, i % kColumns, i / kColumns, wide ? 2 : 1);
            cell.fg = reverse ? back : look.rgb;
            cell.bg = reverse ? look.rgb : back;
            // The character's own colour is kept and the graphics' colour gives way. White on
            // white graphics gets a black background; in reverse, where the two are swapped, it is
            // the foreground that changes.
            if (cell.fg == cell.bg) (reverse ? cell.fg : cell.bg) = apart(look.rgb);
            if (wide) frame_[i + 1].continuation = true;
        } else if (reverse) {
            cell.text = " ";
            cell.bg = look.rgb;
        } else if (vline || cell.underline) {
            // One cell can show one character, so the line at its left edge is preferred; an
            // underline is still added by the cell's attribute.
            cell.text = vline ? "▏" : " ";
            cell.fg = look.rgb;
            cell.bg = under(i, look.dots);
        } else {
            symbols_->cell(i, cell);
        }
    }
    return frame_;
}

std::string SymbolScreen::colour(bool foreground, uint32_t rgb) const {
    // Both forms begin with ';' because they continue a sequence that update has opened with a
    // reset.
    if (trueColour_)
        return std::string(foreground ? ";38;2;" : ";48;2;") + std::to_string(rgb >> 16 & 255) +
               ";" + std::to_string(rgb >> 8 & 255) + ";" + std::to_string(rgb & 255);
    return std::string(foreground ? ";38;5;" : ";48;5;") + std::to_string(xterm256(rgb));
}

std::string SymbolScreen::update(pc98::Machine& machine, bool hideBlinking, bool graphicsChanged) {
    cells(machine, hideBlinking, graphicsChanged);
    // A frame has 2000 cells, so the sizes differ just when shown_ was emptied or never filled.
    const bool all = shown_.size() != frame_.size();
    std::string out = all ? "\x1b[0m\x1b[2J" : "";
    int cursor = -1;                // cell the terminal's cursor stands on; -1 unknown
    const TermCell* pen = nullptr;  // the cell whose colours the terminal's pen has
    for (int i = 0; i < kColumns * kRows; ++i) {
        const TermCell& cell = frame_[i];
        if (cell.continuation) continue;
        const bool wide = i + 1 < kColumns * kRows && frame_[i + 1].continuation;
        // `all` has to be tested first, since shown_ may be empty. For a wide character the right
        // half is compared as well, because writing the left one covers both.
        const bool changed =
            all || !(cell == shown_[i]) || (wide && !(frame_[i + 1] == shown_[i + 1]));
        if (!changed) continue;
        // Writing a cell moves the cursor on, so neighbouring changes need no new position.
        if (cursor != i)
            out += "\x1b[" + std::to_string(i / kColumns + 1) + ";" +
                   std::to_string(i % kColumns + 1) + "H";
        // The leading 0 resets the pen, which ends an underline left over from the cell before.
        // Then all attributes are set again, and cells that look alike share one sequence.
        if (!pen || pen->fg != cell.fg || pen->bg != cell.bg || pen->underline != cell.underline)
            out += std::string("\x1b[0") + (cell.underline ? ";4" : "") + colour(true, cell.fg) +
                   colour(false, cell.bg) + "m";
        // Points into frame_, which must not change until the loop ends.
        pen = &cell;
        out += cell.text;
        cursor = i + (wide ? 2 : 1);
        // After column 79 a terminal holds its cursor until the next character. The position is
        // therefore treated as unknown, and cell 80 gets an explicit move.
        if (cursor % kColumns == 0) cursor = -1;  // the terminal waits to wrap
    }
    shown_ = frame_;
    return out;
}

}  // namespace frontend

#endif  // ZUVEL_HAVE_CHAFA
