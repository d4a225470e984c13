// What every frontend shares: the run around the program, and the choice of frontend.
#include "frontend/frontend.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "frontend/displays.h"
#include "frontend/heldstderr.h"
#include "pc98/hostfiles.h"

namespace frontend {

namespace {

// The displays module, loaded the first time a window or terminal is asked about, and kept
// for the rest of the process.
struct LoadedModule {
    bool tried = false;                     // loading was attempted
    const DisplayModule* module = nullptr;  // its displays; nullptr when it did not load
    std::string error;                      // why it did not load
};
LoadedModule loaded;

const DisplayModule* displayModule() {
    if (loaded.tried) return loaded.module;
    loaded.tried = true;
    const std::filesystem::path path =
        pc98::fileBesideExecutable(ZUVEL_DISPLAYS_FILE, "../lib/zuvel");
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* entry =
        handle ? reinterpret_cast<const DisplayModule* (*)()>(dlsym(handle, "zuvel_displays"))
               : nullptr;
    if (!entry) {
        const char* why = dlerror();
        loaded.error = why ? why : path.string() + ": no displays in it";
        return nullptr;
    }
    loaded.module = entry();
    return loaded.module;
}

using Maker = std::unique_ptr<Frontend> (*)(const Settings&);

// The module's maker of a window or terminal; nullptr when it has none or did not load.
Maker displayMaker(Display display) {
    const DisplayModule* module = displayModule();
    if (!module) return nullptr;
    return display == Display::Window ? module->window : module->terminal;
}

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
    if (display == Display::Window || display == Display::Terminal)
        return displayMaker(display) != nullptr;
    return true;
}

std::string whyUnavailable(Display display) {
    if (available(display)) return "";
    if (!loaded.module) return loaded.error;
    return std::string(ZUVEL_DISPLAYS_FILE) + " was built without it";
}

std::string whyNoWindow() {
    std::string named;  // the displays the environment names
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            named += (named.empty() ? "" : " or ") + std::string(variable) + "=" + value;
    if (named.empty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (!available(Display::Window)) return whyUnavailable(Display::Window);
    std::string trouble;
    {
        HeldStderr held;
        trouble = displayModule()->windowTrouble();
    }
    return trouble.empty() ? "" : named + " cannot be opened: " + trouble;
}

std::unique_ptr<Frontend> makeFrontend(Display display, const Settings& settings) {
    if (display == Display::None) return makeHeadless(settings);
    if (display == Display::Auto) return nullptr;
    const Maker make = displayMaker(display);
    return make ? make(settings) : nullptr;
}

}  // namespace frontend
