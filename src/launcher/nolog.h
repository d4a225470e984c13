// The window that a start without a terminal (the desktop entry) keeps open when the log is
// not there: the lines that say so, and that a log can be dropped onto it.
#pragma once

#include <string>
#include <vector>

namespace launcher {

// The lines the next showNoLog shows (UTF-8), from the top of the screen.
void setNoLogLines(std::vector<std::string> lines);

// A program for the machine: the lines on a cleared text screen, then a key (or the window
// closed, or a file dropped onto it) ends it with status 1, as the program ended.
[[noreturn]] void showNoLog();

}  // namespace launcher
