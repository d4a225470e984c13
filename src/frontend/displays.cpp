// The entry point of the displays module.
#include "frontend/displays.h"

#include "frontend/terminal/terminal.h"
#include "frontend/window/window.h"

namespace {

constexpr frontend::DisplayModule builtDisplays() {
    // A display left out of the build keeps its null pointer.
    frontend::DisplayModule module{nullptr, nullptr, nullptr};
#if ZUVEL_HAVE_SDL2
    module.window = frontend::makeWindow;
    module.windowTrouble = frontend::windowTrouble;
#endif
#if ZUVEL_HAVE_CHAFA
    module.terminal = frontend::makeTerminal;
#endif
    return module;
}

// A constant with static storage, so the pointer handed out stays valid while the module is
// loaded.
constexpr frontend::DisplayModule kDisplays = builtDisplays();

}  // namespace

// C linkage keeps the name unmangled for dlsym.
extern "C" const frontend::DisplayModule* zuvel_displays() {
    return &kDisplays;
}
