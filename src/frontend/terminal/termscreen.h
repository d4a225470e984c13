// What the terminal frontend shows: the machine's screen as bytes for the terminal, written
// as the changes from what the terminal already shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/screenfiles.h"
#include "frontend/terminal/termtexts.h"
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
    // What the terminal is to get before it is given back.
    virtual std::string leaving() const { return ""; }
};

// The terminal's size in cells, of one cell in pixels, and of the largest image it takes
// (0 when unknown).
struct TermGeometry {
    int columns = pc98::map::kTextColumns, rows = pc98::map::kTextRows;
    int cellWidth = 0, cellHeight = 0;
    int largestWidth = 0, largestHeight = 0;
};

// Picture modes: the machine's whole composed picture, text included, at the largest whole
// scale that fits the terminal's pixels (for sixels and iTerm2 images above its last row: an
// image that reached the last row could scroll the screen) and its largest image, from the
// top-left cell. After a change only the changed part is sent: for sixels and iTerm2 images
// each band of changed cell rows (from the first to the last changed column), for the kitty
// protocol each changed tile of 8 x 4 cells.
class PictureScreen : public TermScreen {
  public:
    // 2560 x 1600 pixels, whatever a terminal says of its size.
    static constexpr int kMostScale = 4;
    PictureScreen(TerminalGraphics protocol, TermGeometry geometry);
    ~PictureScreen() override;
    // The largest whole scale at which the picture fits `geometry` for `protocol`, at most
    // kMostScale: 0 when the terminal's pixels are known and not even scale 1 fits, 1 when
    // they are unknown.
    static int fittingScale(TerminalGraphics protocol, const TermGeometry& geometry);
    std::string update(pc98::Machine& machine, bool hideBlinking, bool graphicsChanged) override;
    void forget() override;
    std::string leaving() const override;  // kitty: the images deleted
    int scale() const { return scale_; }

  private:
    // A part of the scaled picture, in its pixels, and the cell its top-left stands in.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        int column = 0, row = 0;
    };
    Area whole() const;
    std::vector<Area> changedBands() const;
    std::vector<Area> changedTiles() const;
    std::string send(const Area& area, int tile);
    std::vector<uint32_t> pixels(const Area& area) const;
    bool changed(int x0, int y0, int x1, int y1) const;

    struct Deflater;
    std::unique_ptr<Deflater> deflater_;  // kitty, iTerm2: one zlib stream for every image
    TerminalGraphics protocol_;
    TermGeometry geometry_;
    int scale_ = 1;
    pc98::Picture picture_;        // the composed picture
    std::vector<uint32_t> shown_;  // the picture the terminal shows; empty: unknown
    bool cleared_ = false;         // the terminal's screen was cleared since forget()
};

class GraphicSymbols;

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
// `trueColour`: 24-bit colours, else the nearest of xterm's 256. In `rows` 24 (fewer than
// the screen's 25) one row is left out, chosen afresh for each screen: of the rows without
// text (graphic texts count), the one with the fewest lit graphics dots; where every row
// holds text (a full page of the log browser), the last, the browser's key line.
class SymbolScreen : public TermScreen {
  public:
    SymbolScreen(TextReadBack readBack, bool trueColour, int rows = 25);
    ~SymbolScreen() override;
    std::string update(pc98::Machine& machine, bool hideBlinking, bool graphicsChanged) override;
    void forget() override { shown_.clear(); }
    // The 80 x 25 cells of `machine`'s screen, row by row, as the terminal is to show them.
    const std::vector<TermCell>& cells(pc98::Machine& machine, bool hideBlinking,
                                       bool graphicsChanged);
    // The row of the screen the terminal does not show (after update()); -1: none.
    int leftOut() const { return leftOut_; }

  private:
    uint32_t under(int index, const pc98::CellDots& lit) const;
    std::vector<TextCell> placeTexts(pc98::Machine& machine);
    int rowToLeaveOut(pc98::Machine& machine) const;
    void appendColour(std::string& out, bool foreground, uint32_t rgb) const;

    TextReadBack readBack_;
    bool trueColour_;
    int rows_;          // the terminal's rows: 25, or 24 with one left out
    int leftOut_ = -1;  // the screen row the terminal does not show; -1: none
    std::unique_ptr<GraphicSymbols> symbols_;  // the graphics as libchafa symbols
    std::vector<TermCell> frame_;              // the cells being built
    std::vector<uint8_t> contents_;            // CellContent bits of frame_'s cells
    // What the text screen shows in a cell.
    struct TextLook {
        pc98::CellLook look;
        bool lit = false, reverse = false, vline = false, underline = false, wide = false;
    };
    std::vector<TextLook> looks_;          // frame_'s cells
    std::vector<HiddenDots> hidden_;       // the dots of the graphic texts shown as text
    std::vector<HiddenDots> shownHidden_;  // those the symbols were last drawn without
    std::vector<TermCell> view_;           // frame_ as the terminal's rows_ rows
    std::vector<TermCell> shown_;          // what the terminal shows; empty: unknown
};

}  // namespace frontend
