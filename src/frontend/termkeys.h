// The terminal's key input: the bytes a terminal sends for the host keys, read as key steps.
#pragma once

#include <cstddef>
#include <string_view>

#include "frontend/keyscript.h"

namespace frontend {

struct TermInput {
    enum class Kind {
        Incomplete,  // a sequence has begun; more bytes may complete it
        Key,         // `step` is the key, with the modifiers the sequence reported
        End,         // Ctrl+C: end the program as ESC does
        Suspend,     // Ctrl+Z: give the terminal back and stop, as a job does
        Ignored,     // bytes of no key the program reads
    } kind = Kind::Ignored;
    Step step;
    size_t length = 0;  // bytes taken from the input
};

// Reads the first key of `bytes` (not empty). Arrows, Home, End (HELP), Page Up (ROLL DOWN),
// Page Down (ROLL UP), Insert, Delete, F1 (HELP), Enter, Esc, in their CSI and SS3 forms
// and with xterm's modifier parameter (CSI 1;2A Shift, 1;5A Ctrl, 1;6A both). `more`:
// further bytes may still come, so a lone ESC or a cut sequence is Incomplete; without,
// a lone ESC is the Esc key.
TermInput readTermKey(std::string_view bytes, bool more);

}  // namespace frontend
