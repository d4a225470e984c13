// What a terminal can show, as it and its environment say: the graphics protocol for the
// terminal's pictures (or symbols), and the size of its text area in pixels.
#pragma once

#include <string>
#include <string_view>

#include "frontend/frontend.h"

namespace frontend {

// The questions, answered in order: the kitty graphics query (a 1 x 1 image that is not
// kept), the text area's and a cell's size in pixels (CSI 14 t, CSI 16 t), the largest sixel
// image (xterm's XTSMGRAPHICS), the primary device attributes. Every terminal answers the
// last, so its answer ends the waiting.
constexpr std::string_view kProbe =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[14t\x1b[16t\x1b[?2;1;0S\x1b[c";

// The largest sizes a terminal is believed: a text area of more pixels, or a cell of more
// dots, is taken as unknown (an answer past them is broken or hostile, and would cost a
// picture of gigabytes).
constexpr int kMostPixels = 16384;
constexpr int kMostCellPixels = 256;
// The most bytes read as answers: a terminal that sends more is not answering.
constexpr size_t kMostAnswerBytes = 16384;

struct TermAnswers {
    bool kitty = false;                       // the kitty graphics query was answered OK
    bool sixels = false;                      // the device attributes name sixel graphics (4)
    bool done = false;                        // the device attributes came
    int width = 0, height = 0;                // the text area in pixels; 0: not said
    int cellWidth = 0, cellHeight = 0;        // a cell in pixels; 0: not said
    int largestWidth = 0, largestHeight = 0;  // the largest sixel image; 0: not said
    std::string other;                        // bytes that answer nothing (keys typed meanwhile)
};

// Reads the answers to kProbe out of `bytes`; a cut answer at the end is left in `other`.
// Sizes past kMostPixels or kMostCellPixels are left 0.
TermAnswers readAnswers(std::string_view bytes);

// The pixels of one cell from `pixels` across `cells`; 0 (unknown) when either is 0 or the
// sizes are past kMostPixels or kMostCellPixels.
int cellPixels(int pixels, int cells);

// What the environment tells of the terminal: Symbols inside tmux or screen (they pass no
// pictures through), Kitty in kitty, Iterm in iTerm2; Auto when it tells nothing.
// `variable` reads an environment variable (nullptr: not set).
TerminalGraphics graphicsFromEnvironment(const char* (*variable)(const char*));

// The protocol to use: the one the environment names, else kitty's, else sixels, where the
// terminal answered so; else symbols.
TerminalGraphics chooseGraphics(TerminalGraphics fromEnvironment, const TermAnswers& answers);

}  // namespace frontend
