// What a terminal can show.
#include "frontend/terminal/termprobe.h"

#include <climits>
#include <cstring>
#include <vector>

namespace frontend {

namespace {

// Turns the bytes a terminal sends back into sizes and abilities, and settles on a graphics
// protocol. readAnswers walks the input once, takes out the answers it knows and keeps the other
// bytes in order in `other`. numbers parses their parameters and sized bounds the values, so a
// size of 0 means unknown. chooseGraphics lets a definite result of graphicsFromEnvironment win
// over the answers.
constexpr int kTooLong = -1;  // a number that does not fit an int: known to be no size

// The numbers of a CSI answer's parameters ("63;4;22" gives 63, 4, 22); one past an int's
// range is kTooLong.
std::vector<int> numbers(std::string_view params) {
    // Starts with one zero, so back() is valid and an empty parameter counts as 0: "4;" gives 4,
    // 0.
    std::vector<int> out{0};
    for (char c : params) {
        int& n = out.back();
        // The limit is tested before multiplying, since int overflow is undefined: 214748364 still
        // takes a 7 but becomes kTooLong on an 8, and then ignores digits up to the next ';'.
        if (c == ';')
            out.push_back(0);
        else if (c < '0' || c > '9' || n == kTooLong)
            continue;
        else if (n > (INT_MAX - (c - '0')) / 10)
            n = kTooLong;
        else
            n = n * 10 + (c - '0');
    }
    return out;
}

// A size the terminal tells, as kept: 0 (unknown) when it is past `most`.
int sized(int value, int most) {
    // kTooLong is negative, so it ends as 0 too.
    return value > 0 && value <= most ? value : 0;
}

}  // namespace

int cellPixels(int pixels, int cells) {
    if (cells <= 0 || sized(pixels, kMostPixels) == 0) return 0;
    // Whole division: 1000 pixels across 80 cells give 12.
    return sized(pixels / cells, kMostCellPixels);
}

TermAnswers readAnswers(std::string_view bytes) {
    TermAnswers answers;
    size_t i = 0;
    while (i < bytes.size()) {
        if (bytes.substr(i, 3) == "\x1b_G") {  // a graphics answer: ESC _ G ... ESC backslash
            const size_t end = bytes.find("\x1b\\", i);
            // Leaving the loop with `i` still on the ESC puts the whole cut answer into `other`.
            if (end == std::string_view::npos) break;
            const std::string_view answer = bytes.substr(i + 3, end - i - 3);
            if (answer.starts_with("i=31;") && answer.substr(5) == "OK") answers.kitty = true;
            i = end + 2;
            continue;
        }
        if (bytes.substr(i, 2) == "\x1b[") {
            size_t end = i + 2;
            while (end < bytes.size() && (bytes[end] == '?' || bytes[end] == ';' ||
                                          (bytes[end] >= '0' && bytes[end] <= '9')))
                ++end;
            if (end == bytes.size()) break;
            const std::string_view params = bytes.substr(i + 2, end - i - 2);
            if (bytes[end] == 'c' && params.starts_with("?")) {
                for (int n : numbers(params.substr(1)))
                    if (n == 4) answers.sixels = true;
                answers.done = true;
                i = end + 1;
                continue;
            }
            // "?2;0;1024;768" leaves 0, 1024, 768; another status is consumed without setting
            // sizes.
            if (bytes[end] == 'S' && params.starts_with("?2;")) {  // status 0: the sizes
                const std::vector<int> n = numbers(params.substr(3));
                if (n.size() == 3 && n[0] == 0)
                    answers.largestWidth = sized(n[1], kMostPixels),
                    answers.largestHeight = sized(n[2], kMostPixels);
                i = end + 1;
                continue;
            }
            // Height comes before width: "4;600;800" is 800 wide.
            if (bytes[end] == 't' && (params.starts_with("4;") || params.starts_with("6;"))) {
                const std::vector<int> n = numbers(params.substr(2));
                if (n.size() == 2 && params[0] == '4')
                    answers.height = sized(n[0], kMostPixels),
                    answers.width = sized(n[1], kMostPixels);
                if (n.size() == 2 && params[0] == '6')
                    answers.cellHeight = sized(n[0], kMostCellPixels),
                    answers.cellWidth = sized(n[1], kMostCellPixels);
                i = end + 1;
                continue;
            }
        }
        // One byte at a time, so an arrow key's ESC [ A passes through whole.
        answers.other += bytes[i++];
    }
    answers.other += bytes.substr(i);
    return answers;
}

TerminalGraphics graphicsFromEnvironment(const char* (*variable)(const char*)) {
    auto is = [&](const char* name, const char* value) {
        const char* v = variable(name);
        return v && std::strcmp(v, value) == 0;
    };
    auto starts = [&](const char* name, const char* prefix) {
        const char* v = variable(name);
        return v && std::strncmp(v, prefix, std::strlen(prefix)) == 0;
    };
    // Tested first, because kitty's variable can still be set inside tmux.
    if (variable("TMUX") || starts("TERM", "screen") || starts("TERM", "tmux"))
        return TerminalGraphics::Symbols;
    if (is("TERM", "xterm-kitty") || variable("KITTY_WINDOW_ID")) return TerminalGraphics::Kitty;
    if (is("TERM_PROGRAM", "iTerm.app")) return TerminalGraphics::Iterm;
    return TerminalGraphics::Auto;
}

TerminalGraphics chooseGraphics(TerminalGraphics fromEnvironment, const TermAnswers& answers) {
    // Auto alone lets the answers decide.
    if (fromEnvironment != TerminalGraphics::Auto) return fromEnvironment;
    if (answers.kitty) return TerminalGraphics::Kitty;
    if (answers.sixels) return TerminalGraphics::Sixels;
    return TerminalGraphics::Symbols;
}

}  // namespace frontend
