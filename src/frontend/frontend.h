// Frontends show a machine and feed its keyboard: window, terminal or none (headless).
// Each is a pc98::Host: the machine calls its hooks from inside the program's service
// calls, so a frontend does its work (input, drawing, sleeping, key scripts) there.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/keyscript.h"
#include "frontend/screenfiles.h"
#include "pc98/machine.h"

namespace frontend {

enum class Display { Auto, Window, Terminal, None };

// How the terminal shows the screen: a graphics protocol's pictures, or text and symbols;
// Auto asks the terminal.
enum class TerminalGraphics { Auto, Sixels, Kitty, Iterm, Symbols };

// What the launcher hands every frontend.
struct Settings {
    std::vector<Step> keys;           // key script, played first
    std::string screenPrefix;         // screen files (SNAP, and the last screen of a headless run)
    int scale = 0;                    // window: machine dot size in screen pixels; 0: default
    TextReadBack readBack = nullptr;  // the program's text read-back, for the .txt files
    std::string title = "ZUVEL";      // window: its title
    TerminalGraphics terminalGraphics = TerminalGraphics::Auto;  // terminal: how it shows
};

// A frontend failed in a way the user must hear of (a screen file not written, a window
// that cannot open): the launcher prints what() on one line and exits with status 2.
struct FrontendError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Frontend : public pc98::Host {
  public:
    // Runs `program` on `machine`, with this frontend as its host and `machine` the current
    // machine, until the program ends; returns the status it ended with (DOS 4Ch AL).
    // A frontend that opens and closes things around the run overrides this and calls it.
    virtual int run(pc98::Machine& machine, void (*program)());
    // The host path of a file dropped onto the window to be the log, which ended the run as
    // ESC does: the launcher starts ZUVEL again on it. Empty when none was.
    const std::string& droppedLog() const { return droppedLog_; }

  protected:
    std::string droppedLog_;
};

// Whether a frontend of that kind is there (Auto, None: always). The window and the terminal
// are there when the displays module beside the executable loads and has them; it is loaded
// on the first question about them.
bool available(Display display);
// One line saying why that kind is not there (the loader's error, or a module built
// without it); empty when it is.
std::string whyUnavailable(Display display);
// Why no window can be opened here (no X or Wayland display named in the environment, the
// one named cannot be opened, or no window in the module); empty when one can. It opens the
// display to see, and closes it again.
std::string whyNoWindow();
// The frontend of a resolved kind; nullptr when that kind is not there.
std::unique_ptr<Frontend> makeFrontend(Display display, const Settings& settings);

// The headless frontend: shows nothing, plays the key script, writes the screen files, and
// when the script is done (at once without one) writes PREFIX.* and presses ESC until the
// program ends.
std::unique_ptr<Frontend> makeHeadless(const Settings& settings);

}  // namespace frontend
