// The launcher's host options: `zuvel [HOST OPTIONS] [--] [DOS COMMAND TAIL ...]`.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/keyscript.h"
#include "pc98/machine.h"

namespace launcher {

using frontend::Display;
using frontend::Step;

enum class ReportFormat { Text, Json, Csv, Oneline };

// A DOS drive letter on a host folder.
struct Mount {
    char drive = 'C';
    std::filesystem::path dir;
};

// The date ZUVEL opens on (--date): a day, or the day of the log's last record.
struct StartDate {
    bool last = false;
    int year = 0, month = 0, day = 0;  // when not last
};

struct Options {
    Display display = Display::Auto;
    std::vector<Mount> mounts;  // as given, in order; C: is the current folder unless one names it
    char drive = 'C';           // the current DOS drive
    std::optional<pc98::DateTime> clock;  // the DOS clock's start; none: the host's local time
    std::optional<StartDate> date;        // the DOS date's start, at the host's time of day
    std::filesystem::path log;            // --log: the host file that is the log; empty: none
    std::vector<Step> keys;               // key script
    std::string screenPrefix;             // screen files; empty: none
    int scale = 0;                        // window dot size; 0: the window's default
    frontend::TerminalGraphics terminalGraphics = frontend::TerminalGraphics::Auto;
    std::optional<std::string> report;  // YYYY, YYYY-MM, YYYY-MM-DD or last
    ReportFormat format = ReportFormat::Text;
    std::optional<int> alert;      // --alert: the percent of the target that alarms
    int cycleDay = 1;              // the first day of each billing period
    bool watch = true;             // window and terminal: tally afresh when the log changes
    std::filesystem::path config;  // --config: the config file to read
    bool noConfig = false;         // --no-config: read none
    bool help = false;
    bool version = false;
    std::string tail;  // the DOS command tail, as the host gave it (UTF-8)
};

struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name: host options wherever they stand before a
// bare "--", every other argument the DOS command tail; then the config file (--config, else
// `defaultConfig` where it is there; none with --no-config or an empty one), whose keys give
// the host options the command line does not and whose tail words follow the command line's.
// Throws OptionError with one line naming the option (or the tail word, or the config file
// and line) and why it is refused.
Options parseOptions(const std::vector<std::string>& args,
                     const std::filesystem::path& defaultConfig = {});

// Where the config file is looked for: $XDG_CONFIG_HOME/zuvel/config, else
// ~/.config/zuvel/config; empty when neither variable is set.
std::filesystem::path defaultConfigPath();

// An argument as a refusal repeats it: up to 80 characters whole, a longer one cut to its
// first 77 characters and "...".
std::string shownArgument(std::string_view argument);

// The host usage text (--help).
std::string usageText();

}  // namespace launcher
