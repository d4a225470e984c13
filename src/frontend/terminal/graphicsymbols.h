// The graphics planes alone as libchafa symbols: a cell of symbols for each text cell's
// 8 x 16 dots, redone only for the cells whose dots changed.
#pragma once

#if ZUVEL_HAVE_CHAFA

#include <chafa.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/terminal/termscreen.h"
#include "pc98/composer.h"
#include "pc98/machine.h"

namespace frontend {

// A libchafa canvas of one row of 80 cells, each of 8 x 16 dots, that makes the symbols and
// colours of symbols mode; chafa_canvas_unref() it.
ChafaCanvas* symbolCanvas();

class GraphicSymbols {
  public:
    GraphicSymbols();
    ~GraphicSymbols();
    GraphicSymbols(const GraphicSymbols&) = delete;
    GraphicSymbols& operator=(const GraphicSymbols&) = delete;

    // Composes `machine`'s displayed graphics, without the text screen and the `hidden` dots
    // (black there), and redoes the symbols of the cells whose dots differ from the last
    // draw's (all of them the first time).
    void draw(pc98::Machine& machine, const std::vector<HiddenDots>& hidden = {});
    // The graphics of the last draw.
    const pc98::Picture& graphics() const { return graphics_; }
    // Cell `index`'s symbol and its colours; not underlined.
    void cell(int index, TermCell& out) const;
    // Whether all of cell `index`'s dots have one colour, cell()'s background.
    bool uniform(int index) const { return symbols_[index].uniform; }

  private:
    static constexpr int kColumns = 80, kCells = 80 * 25;
    static constexpr size_t kSeen = 4096;       // dots whose symbols are kept, about 2 MB
    using Dots = std::array<uint32_t, 8 * 16>;  // a cell's dots, line by line
    struct DotsHash {
        size_t operator()(const Dots& dots) const;
    };
    struct Symbol {
        std::array<char, 6> utf8{};
        uint8_t length = 0;
        uint32_t fg = 0, bg = 0;  // 0x00RRGGBB
        bool uniform = false;     // all the cell's dots are bg
    };
    void queue(int index);
    void flush();

    ChafaCanvas* canvas_ = nullptr;  // a row of 80 cells: the queued cells side by side
    std::array<Symbol, kCells> symbols_;
    pc98::Picture graphics_;
    pc98::Picture drawn_;                 // the graphics before the last draw
    bool first_ = true;                   // nothing drawn yet
    std::vector<uint8_t> rgb_;            // the canvas's dots as RGB bytes, libchafa's input
    std::array<int, kColumns> queued_{};  // the cell in each of the canvas's first `count_`
    std::array<Dots, kColumns> pending_;  // their dots
    int count_ = 0;
    // What libchafa made of the dots of cells it was given; emptied when full.
    std::unordered_map<Dots, Symbol, DotsHash> seen_;
};

}  // namespace frontend

#endif  // ZUVEL_HAVE_CHAFA
