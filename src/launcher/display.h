// Which display a run shows on, and what the launcher says when auto cannot have a window.
#pragma once

#include <string>
#include <vector>

#include "frontend/frontend.h"

namespace launcher {

struct DisplayChoice {
    frontend::Display display;
    std::string note;  // one line for stderr, or empty
};

// `requested` resolved: auto is the window when one can be opened (`noWindow` empty, else
// why not), else the terminal when there is one on stdout, else none. Auto without a window
// says why in `note`; without a terminal either, `note` gives the command that writes the
// screen as a PNG instead: `program` with these arguments (`args`, its own --display and
// --screen left out) run headless.
DisplayChoice chooseDisplay(frontend::Display requested, const std::string& noWindow, bool terminal,
                            const std::string& program, const std::vector<std::string>& args);

}  // namespace launcher
