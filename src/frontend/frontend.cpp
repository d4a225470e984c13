// What every frontend shares: the run around the program, and the choice of frontend.
#include "frontend/frontend.h"

#include "frontend/terminal.h"
#include "frontend/window.h"

namespace frontend {

namespace {
#if ZUVEL_HAVE_SDL2
constexpr bool kHaveWindow = true;
#else
constexpr bool kHaveWindow = false;
#endif
#if ZUVEL_HAVE_CHAFA
constexpr bool kHaveTerminal = true;
#else
constexpr bool kHaveTerminal = false;
#endif
}  // namespace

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
    switch (display) {
        case Display::Window:
            return kHaveWindow;
        case Display::Terminal:
            return kHaveTerminal;
        default:
            return true;
    }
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
#if ZUVEL_HAVE_SDL2
        case Display::Window:
            return makeWindow(settings, settings.title);
#endif
#if ZUVEL_HAVE_CHAFA
        case Display::Terminal:
            return makeTerminal(settings);
#endif
        default:
            return nullptr;
    }
}

}  // namespace frontend
