// The terminal frontend: the whole picture through a graphics protocol where the terminal
// shows one (sixels, kitty, iTerm2), else the text cells as text in their colours and the
// graphics under blank cells as libchafa symbols; the host keys from the terminal's key
// sequences.
#pragma once

#include <memory>

#include "frontend/frontend.h"

namespace frontend {

// Takes the terminal (stdin, stdout) over when the program first reads the keys or changes
// the screen, and gives it back on every way out: the program's end, runCommand, a signal
// (SIGINT, SIGTERM and SIGHUP end the program as ESC does), a crash.
std::unique_ptr<Frontend> makeTerminal(const Settings& settings);

}  // namespace frontend
