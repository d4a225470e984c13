// The display a run shows on, and what auto says when it cannot have a window.
#include "launcher/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::Display;

// An empty reason means that a window can be had, and auto then takes it whether or not there is a
// terminal. With a reason, auto takes the terminal if there is one and no display otherwise, and
// explains itself in a note. A display asked for by name is returned as it is, without a note,
// even when a reason is given.
TEST(ChooseDisplay, AutoTakesWhatIsThereAndSaysWhatIsNot) {
    // These serve the command line that the headless note suggests. Both spellings of --display
    // and --screen are dropped for the note's own, the mount is quoted because of its blank, and
    // --screen=x stays because it follows the bare "--".
    const std::vector<std::string> args = {"--display=auto",
                                           "--screen=old",
                                           "--mount=C:my logs",
                                           "/T5",
                                           "--screen",
                                           "older",
                                           "--display",
                                           "auto",
                                           "--",
                                           "--screen=x"};
    struct Case {
        Display requested;
        std::string noWindow;
        bool terminal;
        Display display;
        std::vector<std::string> said;  // parts of the note; none: no note
    } cases[] = {
        {Display::Auto, "", true, Display::Window, {}},
        {Display::Auto, "", false, Display::Window, {}},
        {Display::Auto,
         "DISPLAY=:97 cannot be opened",
         true,
         Display::Terminal,
         {"zuvel: no window (DISPLAY=:97 cannot be opened)", "terminal view"}},
        {Display::Auto,
         "neither DISPLAY nor WAYLAND_DISPLAY is set",
         false,
         Display::None,
         {"no window (neither DISPLAY nor WAYLAND_DISPLAY is set) and stdout is no terminal",
          "running headless",
          "build/zuvel --display=none --screen=zuvel '--mount=C:my logs' /T5 -- --screen=x "
          "writes the screen to zuvel.png"}},
        {Display::Window, "no", false, Display::Window, {}},
        {Display::Terminal, "no", false, Display::Terminal, {}},
        {Display::None, "", true, Display::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noWindow);
        const launcher::DisplayChoice choice =
            launcher::chooseDisplay(c.requested, c.noWindow, c.terminal, "build/zuvel", args);
        EXPECT_EQ(choice.display, c.display);
        // A note must appear exactly when the case lists parts of one.
        EXPECT_EQ(choice.note.empty(), c.said.empty()) << choice.note;
        EXPECT_EQ(choice.note.find('\n'), std::string::npos);
        for (const std::string& part : c.said)
            EXPECT_NE(choice.note.find(part), std::string::npos) << choice.note;
    }
}

}  // namespace
