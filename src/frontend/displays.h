// The window and the terminal, built as a module beside the executable (zuvel-displays.so),
// so that only a run that shows one of them loads SDL2, libchafa and the many libraries those
// pull in; a headless run starts without them. The module takes the machine and the shared
// frontend code from the executable, which exports them.
#pragma once

#include <memory>
#include <string>

#include "frontend/frontend.h"

namespace frontend {

// The displays the module was built with; nullptr for one it lacks.
struct DisplayModule {
    std::unique_ptr<Frontend> (*window)(const Settings& settings);
    std::unique_ptr<Frontend> (*terminal)(const Settings& settings);
    // With a window: why none can be opened here (the X or Wayland display named cannot be
    // opened), or empty.
    std::string (*windowTrouble)();
};

}  // namespace frontend

// The module's one entry point, found with dlsym.
extern "C" const frontend::DisplayModule* zuvel_displays();
