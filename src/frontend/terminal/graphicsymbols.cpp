// The graphics as libchafa symbols, a cell at a time.
#include "frontend/terminal/graphicsymbols.h"

#if ZUVEL_HAVE_CHAFA

#include <algorithm>
#include <string_view>
#include <utility>

namespace frontend {

namespace {

constexpr int kWidth = pc98::Picture::kWidth, kCellHeight = 16;

// The first dot of cell `index` in `picture`; its lines lie kWidth dots apart.
const uint32_t* cellDots(const pc98::Picture& picture, int index) {
    return picture.pixels.data() + (index / 80 * kCellHeight) * kWidth + index % 80 * 8;
}

}  // namespace

size_t GraphicSymbols::DotsHash::operator()(const Dots& dots) const {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(dots.data()), sizeof dots));
}

// The canvas has the cells' exact geometry, so nothing is resampled, and without dithering
// libchafa picks each cell's symbol and colours from that cell's dots alone: cells from
// anywhere on the screen can share it.
ChafaCanvas* symbolCanvas() {
    chafa_set_n_threads(1);  // a row of 80 cells: threads cost more than they give
    ChafaSymbolMap* map = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(
        map,
        ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER | CHAFA_SYMBOL_TAG_SPACE));
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_geometry(config, 80, 1);
    chafa_canvas_config_set_cell_geometry(config, 8, kCellHeight);
    chafa_canvas_config_set_symbol_map(config, map);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(map);
    return canvas;
}

GraphicSymbols::GraphicSymbols()
    : canvas_(symbolCanvas()), rgb_(size_t(kWidth) * kCellHeight * 3) {}

GraphicSymbols::~GraphicSymbols() {
    chafa_canvas_unref(canvas_);
}

void GraphicSymbols::draw(pc98::Machine& machine, const std::vector<HiddenDots>& hidden) {
    std::swap(graphics_, drawn_);
    pc98::composeGraphics(machine, graphics_);
    const uint32_t black = pc98::paletteToRgb(machine.paletteRgb(0));
    for (const HiddenDots& h : hidden)
        for (int y = h.y0; y <= h.y1; ++y)
            for (int x = h.x0; x <= h.x1; ++x)
                if (uint32_t& dot = graphics_.pixels[size_t(y) * kWidth + size_t(x)]; dot == h.rgb)
                    dot = black;
    std::array<bool, kCells / kColumns> rows{};  // the rows with a changed cell
    for (int row = 0; row < kCells / kColumns; ++row) {
        std::array<bool, kColumns> changed{};
        if (first_) changed.fill(true);
        for (int line = 0; line < kCellHeight && !first_; ++line) {
            const uint32_t* now = graphics_.pixels.data() + (row * kCellHeight + line) * kWidth;
            const uint32_t* before = drawn_.pixels.data() + (now - graphics_.pixels.data());
            if (std::equal(now, now + kWidth, before)) continue;
            for (int column = 0; column < kColumns; ++column) {
                uint32_t differ = 0;
                for (int x = 8 * column; x < 8 * column + 8; ++x) differ |= now[x] ^ before[x];
                changed[column] = changed[column] || differ;
            }
        }
        for (int column = 0; column < kColumns; ++column) {
            if (!changed[column]) continue;
            rows[row] = true;
            queue(row * kColumns + column);
        }
    }
    flush();
    first_ = false;
    // libchafa gives a space the foreground of the cell to its left (black in the first
    // column), so that its row needs no change of pen there.
    for (int row = 0; row < kCells / kColumns; ++row) {
        if (!rows[row]) continue;
        for (int i = row * kColumns; i < (row + 1) * kColumns; ++i)
            if (symbols_[i].length == 1 && symbols_[i].utf8[0] == ' ')
                symbols_[i].fg = i % kColumns ? symbols_[i - 1].fg : 0;
    }
}

// A cell of one colour is a space on that colour, as libchafa makes it (its foreground is
// set once its row is done); a cell of dots libchafa has seen takes what it made of them;
// any other waits on the canvas, which is drawn once it is full.
void GraphicSymbols::queue(int index) {
    const uint32_t* dots = cellDots(graphics_, index);
    Dots& key = pending_[count_];
    for (int y = 0; y < kCellHeight; ++y)
        std::copy(dots + y * kWidth, dots + y * kWidth + 8, key.begin() + 8 * y);
    if (std::all_of(key.begin(), key.end(), [&](uint32_t c) { return c == key[0]; })) {
        symbols_[index] = {
            .utf8 = {' '}, .length = 1, .fg = 0, .bg = key[0] & 0xFFFFFF, .uniform = true};
        return;
    }
    if (const auto seen = seen_.find(key); seen != seen_.end()) {
        symbols_[index] = seen->second;
        return;
    }
    uint8_t* out = rgb_.data() + count_ * 8 * 3;
    for (int y = 0; y < kCellHeight; ++y, out += kWidth * 3) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t c = key[8 * y + x];
            out[3 * x] = uint8_t(c >> 16);
            out[3 * x + 1] = uint8_t(c >> 8);
            out[3 * x + 2] = uint8_t(c);
        }
    }
    queued_[count_++] = index;
    if (count_ == kColumns) flush();
}

// Draws the canvas and takes the symbols of its queued cells; the cells after them hold
// what an earlier draw left there, and what libchafa makes of those is not looked at.
void GraphicSymbols::flush() {
    if (count_ == 0) return;
    chafa_canvas_draw_all_pixels(canvas_, CHAFA_PIXEL_RGB8, rgb_.data(), kWidth, kCellHeight,
                                 kWidth * 3);
    for (int s = 0; s < count_; ++s) {
        Symbol& symbol = symbols_[queued_[s]];
        symbol.length =
            uint8_t(g_unichar_to_utf8(chafa_canvas_get_char_at(canvas_, s, 0), symbol.utf8.data()));
        gint fg = 0, bg = 0;
        chafa_canvas_get_colors_at(canvas_, s, 0, &fg, &bg);
        symbol.fg = uint32_t(fg < 0 ? 0 : fg) & 0xFFFFFF;
        symbol.bg = uint32_t(bg < 0 ? 0 : bg) & 0xFFFFFF;
        symbol.uniform = false;
        if (seen_.size() == kSeen) seen_.clear();
        seen_.emplace(pending_[s], symbol);
    }
    count_ = 0;
}

void GraphicSymbols::cell(int index, TermCell& out) const {
    const Symbol& symbol = symbols_[index];
    out.text.assign(symbol.utf8.data(), symbol.length);
    out.fg = symbol.fg;
    out.bg = symbol.bg;
    out.underline = false;
}

}  // namespace frontend

#endif  // ZUVEL_HAVE_CHAFA
