// What every frontend shares: the run around the program, and the choice of frontend.
#include "frontend/frontend.h"

namespace frontend {

int Frontend::run(pc98::Machine& machine, void (*program)()) {
    machine.setHost(this);
    pc98::setCurrent(&machine);
    int status = 0;
    try {
        program();
    } catch (const pc98::ProgramEnd& end) {
        status = end.status;
    }
    machine.setHost(nullptr);
    return status;
}

bool available(Display display) {
    return display == Display::Auto || display == Display::None;
}

Display chooseDisplay(Display requested, bool graphicalSession, bool stdoutIsTerminal) {
    if (requested != Display::Auto) return requested;
    if (graphicalSession && available(Display::Window)) return Display::Window;
    if (stdoutIsTerminal && available(Display::Terminal)) return Display::Terminal;
    return Display::None;
}

std::unique_ptr<Frontend> makeFrontend(Display display, const Settings& settings) {
    switch (display) {
        case Display::None:
            return makeHeadless(settings);
        default:
            return nullptr;
    }
}

}  // namespace frontend
