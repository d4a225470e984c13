// The interrupt controller as far as the program reaches it: the master controller's mask
// (port 02h) and the CPU's interrupt flag (CLI, STI). Our machine raises no interrupts, so
// both are only kept.
#pragma once

#include <cstdint>

namespace pc98 {

struct Interrupts {
    uint8_t mask = 0;     // a set bit masks its request line
    bool enabled = true;  // the interrupt flag

    void reset() { *this = {}; }
};

}  // namespace pc98
