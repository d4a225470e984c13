// What stand-in programs of the frontend tests do as the program does: sense a key group
// (two reads of the key state with the wait port between, as the key-sense procedure) and end.
#pragma once

#include <cstdint>

#include "pc98/pc98.h"

namespace standin {

// The group's keys down at either read; `waits`: writes to the wait port between the reads.
inline uint8_t senseGroup(int group, int waits = 512) {
    pc98::Regs r;
    r.ax = uint16_t(0x0400 | group);
    pc98::int18(r);
    const uint8_t first = r.ah();
    for (int i = 0; i < waits; ++i) pc98::out(pc98::map::kPortWait, 0);
    r.ax = uint16_t(0x0400 | group);
    pc98::int18(r);
    return first | r.ah();
}

// Ends the program with status 0 (DOS 4Ch).
[[noreturn]] inline void endProgram() {
    for (;;) {
        pc98::Regs r;
        r.ax = 0x4C00;
        pc98::int21(r);
    }
}

}  // namespace standin
