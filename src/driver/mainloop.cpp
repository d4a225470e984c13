// PLACEHOLDER main procedure, to be replaced by the real main loop: it shows one line of
// text, polls ESC through the key-state service and ends the program when ESC is down.
// It exists so that the launcher, the frontends and their tests have a program to run.
#include "driver/mainloop.h"

#include <string_view>

#include "pc98/pc98.h"

void ZuvelMain() {
    constexpr std::string_view kLine = "ZUVEL  ESC ends";
    for (size_t i = 0; i < kLine.size(); ++i) {
        pc98::poke(pc98::linear(0xA000, uint16_t(2 * i)), uint8_t(kLine[i]));
        pc98::poke(pc98::linear(0xA000, uint16_t(2 * i + 1)), 0);
        pc98::poke(pc98::linear(0xA200, uint16_t(2 * i)), 0xE1);  // white, shown
    }
    for (;;) {
        pc98::Regs r;
        r.ax = 0x0400;  // key state of group 0
        pc98::int18(r);
        if (r.ah() & 0x01) break;  // ESC
    }
    for (;;) {
        pc98::Regs r;
        r.ax = 0x4C00;  // end program, status 0
        pc98::int21(r);
    }
}
