// The terminal's answers to the probe, read from arbitrary bytes beside an arbitrary window
// size, and the picture fitted to what they tell: every size kept lies within what a
// terminal can have, nothing is made of bytes that did not come, and the picture's scale is
// at most PictureScreen::kMostScale and fits the pixels where they are known.
//
// Input: the window's columns, rows and pixels across and down (a word each, low byte
// first), the protocol asked for (a byte: auto, sixels, kitty, iTerm2, symbols), then the
// terminal's answers.
#include "frontend/terminal/termprobe.h"

#include <algorithm>
#include <string>

#include "frontend/terminal/termscreen.h"
#include "support/harness.h"

using frontend::TerminalGraphics;
using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Input input(data, size);
    frontend::TermGeometry geometry;
    geometry.columns = std::max(1, int(input.word()));
    geometry.rows = std::max(1, int(input.word()));
    const int across = input.word(), down = input.word();
    static constexpr TerminalGraphics kAsked[] = {TerminalGraphics::Auto, TerminalGraphics::Sixels,
                                                  TerminalGraphics::Kitty, TerminalGraphics::Iterm,
                                                  TerminalGraphics::Symbols};
    const TerminalGraphics asked = kAsked[input.byte() % 5];
    const std::string bytes = input.rest();

    const frontend::TermAnswers answers = frontend::readAnswers(bytes);
    for (int pixels : {answers.width, answers.height, answers.largestWidth, answers.largestHeight})
        Check(pixels >= 0 && pixels <= frontend::kMostPixels);
    for (int cell : {answers.cellWidth, answers.cellHeight})
        Check(cell >= 0 && cell <= frontend::kMostCellPixels);
    Check(answers.other.size() <= bytes.size());

    // The cell as the terminal display takes it: the window's pixels, else the answers'.
    geometry.cellWidth = frontend::cellPixels(across, geometry.columns);
    geometry.cellHeight = frontend::cellPixels(down, geometry.rows);
    if (geometry.cellWidth == 0 || geometry.cellHeight == 0) {
        geometry.cellWidth = frontend::cellPixels(answers.width, geometry.columns);
        geometry.cellHeight = frontend::cellPixels(answers.height, geometry.rows);
    }
    if (geometry.cellWidth == 0 || geometry.cellHeight == 0) {
        geometry.cellWidth = answers.cellWidth;
        geometry.cellHeight = answers.cellHeight;
    }
    for (int cell : {geometry.cellWidth, geometry.cellHeight})
        Check(cell >= 0 && cell <= frontend::kMostCellPixels);
    geometry.largestWidth = answers.largestWidth;
    geometry.largestHeight = answers.largestHeight;

    const TerminalGraphics protocol = frontend::chooseGraphics(asked, answers);
    const int scale = frontend::PictureScreen::fittingScale(protocol, geometry);
    Check(scale >= 0 && scale <= frontend::PictureScreen::kMostScale);
    const int width = pc98::Picture::kWidth * scale, height = pc98::Picture::kHeight * scale;
    if (geometry.cellWidth > 0 && geometry.cellHeight > 0) {
        const int rows = geometry.rows - (protocol == TerminalGraphics::Kitty ? 0 : 1);
        Check(width <= geometry.columns * geometry.cellWidth);
        Check(height <= rows * geometry.cellHeight);
    }
    if (geometry.largestWidth > 0 && geometry.largestHeight > 0)
        Check(width <= geometry.largestWidth && height <= geometry.largestHeight);
    return 0;
}
