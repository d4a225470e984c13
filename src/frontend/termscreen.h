// What the terminal frontend shows: the machine's screen as bytes for the terminal, written
// as the changes from what the terminal already shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/screenfiles.h"
#include "pc98/composer.h"
#include "pc98/machine.h"

namespace frontend {

class TermScreen {
  public:
    virtual ~TermScreen() = default;
    // The bytes that take the terminal from what it shows to `machine`'s screen now
    // (`hideBlinking`: blinking cells in their hidden phase; `graphicsChanged`: the shown
    // graphics may differ from the last call's). Empty when nothing changed.
    virtual std::string update(pc98::Machine& machine, bool hideBlinking, bool graphicsChanged) = 0;
    // What the terminal shows is unknown (cleared, resized, taken back): the next update
    // draws everything.
    virtual void forget() = 0;
};

// One cell of the terminal in symbols mode.
struct TermCell {
    std::string text;         // one column of text, two for the left half of a wide one
    uint32_t fg = 0, bg = 0;  // 0x00RRGGBB
    bool underline = false;
    bool continuation = false;  // the right half of the wide character to the left
    bool operator==(const TermCell&) const = default;
};

// Symbols mode: text cells as text (each character from the program's read-back, as in the
// .txt screen file), the graphics planes alone as libchafa symbols in the other cells.
// `trueColour`: 24-bit colours, else the nearest of xterm's 256.
class SymbolScreen : public TermScreen {
  public:
    SymbolScreen(TextReadBack readBack, bool trueColour);
    ~SymbolScreen() override;
    std::string update(pc98::Machine& machine, bool hideBlinking, bool graphicsChanged) override;
    void forget() override { shown_.clear(); }
    // The 80 x 25 cells of `machine`'s screen, row by row, as the terminal is to show them.
    const std::vector<TermCell>& cells(pc98::Machine& machine, bool hideBlinking,
                                       bool graphicsChanged);

  private:
    struct Symbols;
    uint32_t under(int index, const pc98::CellDots& lit) const;
    std::string colour(bool foreground, uint32_t rgb) const;

    TextReadBack readBack_;
    bool trueColour_;
    std::unique_ptr<Symbols> symbols_;  // the graphics as libchafa symbols
    std::vector<TermCell> frame_;       // the cells being built
    std::vector<TermCell> shown_;       // what the terminal shows; empty: unknown
};

}  // namespace frontend
