// PLACEHOLDER main procedure, to be replaced by the real main loop: it runs the start-up
// (command line, display set-up and title screen), polls ESC through the key-state service
// and ends the program when ESC is down. It exists so that the launcher, the frontends and
// their tests have a program to run.
#include "driver/mainloop.h"

#include "driver/startup.h"
#include "pc98/pc98.h"

void ZuvelMain() {
    ReadCommandLine();
    SetUpDisplay();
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
