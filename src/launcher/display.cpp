// The display a run shows on.
#include "launcher/display.h"

namespace launcher {

namespace {

// `word` as the shell reads it back.
std::string shellWord(const std::string& word) {
    static const char* kPlain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_=/.,:+@%";
    // An empty word fails this test and comes out as '', so it stays an argument instead of
    // vanishing from the command.
    if (!word.empty() && word.find_first_not_of(kPlain) == std::string::npos) return word;
    std::string quoted = "'";
    // Inside single quotes only the quote itself is special, so each one closes the quoting, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

DisplayChoice chooseDisplay(frontend::Display requested, const std::string& noWindow, bool terminal,
                            const std::string& program, const std::vector<std::string>& args) {
    using frontend::Display;
    if (requested != Display::Auto) return {requested, ""};
    if (noWindow.empty()) return {Display::Window, ""};
    if (terminal)
        return {Display::Terminal,
                "zuvel: no window (" + noWindow + "): showing the terminal view"};
    // The two options go in front of the copied arguments, since a bare "--" among those ends the
    // options.
    std::string command = shellWord(program) + " --display=none --screen=zuvel";
    bool tail = false;  // past a bare "--"
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        tail = tail || arg == "--";
        if (!tail && (arg == "--display" || arg == "--screen")) {
            ++i;  // and its value, the next argument
            continue;
        }
        // From the "--" on, words are copied even when they look like --display=..., because they
        // no longer count as options.
        if (tail || !(arg.starts_with("--display=") || arg.starts_with("--screen=")))
            command += " " + shellWord(arg);
    }
    return {Display::None, "zuvel: no window (" + noWindow +
                               ") and stdout is no terminal: running headless; " + command +
                               " writes the screen to zuvel.png"};
}

}  // namespace launcher
