// The launcher: host options, the machine, its drives, a frontend, the program.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "driver/mainloop.h"
#include "driver/report.h"
#include "driver/startup.h"
#include "frontend/frontend.h"
#include "launcher/display.h"
#include "launcher/guards.h"
#include "launcher/logfile.h"
#include "launcher/nolog.h"
#include "launcher/options.h"
#include "launcher/streams.h"
#include "pc98/machine.h"
#include "state/state.h"
#include "textscreen/output.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNotFoundStatus = 1;  // the program's end without a log

int refuse(const std::string& why) {
    std::cerr << "zuvel: " << why << "\n";
    return 2;
}

const char* displayName(frontend::Display d) {
    switch (d) {
        case frontend::Display::Window:
            return "window";
        case frontend::Display::Terminal:
            return "terminal";
        case frontend::Display::None:
            return "none";
        default:
            return "auto";
    }
}

pc98::DateTime hostLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,      local.tm_hour,
            local.tm_min,         local.tm_sec,     int(ms % 1000 / 10)};
}

// Mounts the drives and sets the current drive and the command tail (Shift-JIS); a status
// of 2 (after saying why) when a drive cannot be mounted, else 0.
int setUpDos(pc98::Machine& machine, const launcher::Options& options, const std::string& tail) {
    bool cMounted = false;
    for (const launcher::Mount& m : options.mounts) {
        try {
            machine.mount(m.drive, m.dir);
        } catch (const std::exception& e) {
            return refuse(
                launcher::shownArgument(std::string("--mount=") + m.drive + ":" + m.dir.string()) +
                ": " + e.what());
        }
        cMounted = cMounted || m.drive == 'C';
    }
    if (!cMounted) {
        try {
            machine.mount('C', fs::current_path());
        } catch (const std::exception& e) {
            return refuse(std::string("C: (the current folder): ") + e.what());
        }
    }
    machine.setCurrentDrive(options.drive);
    machine.setCommandTail(tail);
    return 0;
}

// The log the command tail names, as the program will look for it.
struct Log {
    std::string dosName;  // UTF-8
    fs::path hostPath;    // the host file, or where it is looked for; empty: not mounted
};

// The day of the log's last record, for `option` (--date=last, --report=last); none in a log
// that is there is a refusal (status 2 after saying why, in `refused`), none in a log that
// is not there the program's own not-found message to come.
std::optional<launcher::StartDate> lastDate(const std::string& option, const Log& log,
                                            int& refused) {
    std::optional<launcher::StartDate> date = launcher::lastRecordDate(log.hostPath);
    std::error_code failed;
    // An empty log is the program's own "not found", as without the option.
    if (!date && fs::is_regular_file(log.hostPath, failed) &&
        fs::file_size(log.hostPath, failed) > 0) {
        const std::string why = launcher::whyUnreadable(log.hostPath);
        refused = refuse(option + ": " + log.hostPath.string() +
                         (why.empty() ? ": no line begins with a record's date (YY/MM/DD)"
                                      : " cannot be read: " + why));
    }
    return date;
}

// Where the DOS clock starts: --clock, or --date at the host's time of day, or the host's
// local time.
pc98::DateTime startTime(const launcher::Options& options, const Log& log, int& refused) {
    refused = 0;
    if (options.clock) return *options.clock;
    pc98::DateTime start = hostLocalTime();
    if (!options.date) return start;
    std::optional<launcher::StartDate> date = options.date;
    if (date->last) date = lastDate("--date=last", log, refused);
    if (!date) return start;  // the program says that the log is not there
    start.year = date->year;
    start.month = date->month;
    start.day = date->day;
    return start;
}

// After the program's own not-found message (status 1 before it had a log), the same in
// English with the host path looked for.
int afterRun(int status, const Log& log) {
    if (status == 1 && LogFileSize == 0)
        std::cerr << "zuvel: " << launcher::notFoundLine(log.dosName, log.hostPath) << "\n";
    return status;
}

// The host of a report run: no keyboard, the console on stdout.
class ReportHost : public pc98::Host {
  public:
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{0}; }
};

// --report: the same start-up and tally as the screen, printed instead of shown; a log that
// is there but cannot be read is said so on stderr, with status 1.
int runReport(pc98::Machine& machine, const launcher::Options& options, const Log& log) {
    ReportHost host;
    machine.setHost(&host);
    static constexpr ReportFormat kFormats[] = {ReportFormat::kText, ReportFormat::kJson,
                                                ReportFormat::kCsv, ReportFormat::kOneline};
    std::string period = *options.report;
    if (period == "last") {
        int refused = 0;
        const std::optional<launcher::StartDate> last = lastDate("--report=last", log, refused);
        if (refused) return refused;
        // Without a log any month will do: the program's not-found message comes first.
        period = last ? std::to_string(last->year) + (last->month < 10 ? "-0" : "-") +
                            std::to_string(last->month)
                      : "1980-01";
    }
    int status = 0, alertStatus = 0;
    std::string report;
    try {
        report = MakeReport(period, kFormats[int(options.format)],
                            {options.cycleDay, options.alert.value_or(0)}, &alertStatus);
    } catch (const pc98::ProgramEnd& end) {
        status = end.status;
    }
    machine.setHost(nullptr);
    if (status == 0 && LogFileSize > 0) {
        std::string why = launcher::whyUnreadable(log.hostPath);
        if (why.empty() && machine.dos().readErrors() > 0) why = "an I/O error while reading it";
        if (!why.empty()) {
            std::cerr << "zuvel: " << log.dosName << " (" << log.hostPath.string()
                      << ") cannot be read: " << why << "\n";
            return 1;
        }
    }
    if (const int failed = launcher::writeReport(report)) return failed;
    return status == 0 ? alertStatus : afterRun(status, log);
}

// One start of ZUVEL on `options`, after their usage and version: its exit status. A file
// dropped onto the window comes back in `dropped` (the run then ended as ESC does).
int runOnce(launcher::Options options, const std::vector<std::string>& args, const char* program,
            std::string& dropped) {
    std::optional<launcher::LogDrive> logDrive;
    try {
        if (!options.log.empty()) logDrive = launcher::logDrive(options);
    } catch (const launcher::OptionError& e) {
        return refuse(e.what());
    }
    if (logDrive) {
        options.mounts.push_back(logDrive->mount);
        options.tail += (options.tail.empty() ? "" : " ") + logDrive->dosName;
    }
    const std::string tail = pc98::sjis(options.tail);
    if (tail.size() > pc98::Dos::kCommandTailMax)
        return refuse("the DOS command tail is " + std::to_string(tail.size()) +
                      " bytes, more than DOS takes (" + std::to_string(pc98::Dos::kCommandTailMax) +
                      ")");

    pc98::Machine machine;
    if (int refused = setUpDos(machine, options, tail)) return refused;
    if (logDrive && !logDrive->alias.empty())
        machine.dos().alias(logDrive->mount.drive, logDrive->alias, options.log.filename());
    pc98::setCurrent(&machine);
    const std::string dosLog = CommandLineLogName();
    const Log log{pc98::utf8(dosLog), machine.dos().hostPath(dosLog)};
    std::error_code failed;
    if (logDrive && fs::exists(options.log, failed) && !fs::is_regular_file(options.log, failed))
        return refuse(launcher::shownArgument("--log=" + options.log.string()) +
                      ": not a regular file, so not a log");
    if (logDrive && fs::exists(options.log, failed) &&
        !fs::equivalent(log.hostPath, options.log, failed))
        return refuse(launcher::shownArgument("--log=" + options.log.string()) + ": DOS finds " +
                      log.hostPath.string() + " under the name " + log.dosName +
                      " (names are case-blind); rename one");
    if (const std::string why = launcher::logTooLarge(log.dosName, log.hostPath); !why.empty()) {
        std::cerr << "zuvel: " << why << "\n";
        return 1;
    }
    if (const std::string why = launcher::screenOverLog(options.screenPrefix, log.hostPath);
        !why.empty())
        return refuse(why);
    int refused = 0;
    const pc98::DateTime start = startTime(options, log, refused);
    if (refused) return refused;

    // An alert alone is of the DOS clock's today.
    if (options.alert && !options.report) {
        char today[11];
        std::snprintf(today, sizeof today, "%04d-%02d-%02d", start.year, start.month, start.day);
        options.report = today;
    }
    if (options.report) {
        machine.setClock(start, false);
        return runReport(machine, options, log);
    }

    const bool windowWanted =
        options.display == frontend::Display::Auto || options.display == frontend::Display::Window;
    const std::string noWindow = windowWanted ? frontend::whyNoWindow() : "";
    // (Without the displays module, that is what the refusal below names.)
    if (options.display == frontend::Display::Window && !noWindow.empty() &&
        frontend::available(frontend::Display::Window))
        return refuse("--display=window: no window can be opened here (" + noWindow + ")");
    const launcher::DisplayChoice choice = launcher::chooseDisplay(
        options.display, noWindow,
        isatty(STDOUT_FILENO) && frontend::available(frontend::Display::Terminal), program, args);
    if (choice.display == frontend::Display::Terminal) {
        if (const std::string why = launcher::terminalUnfit(std::getenv("TERM")); !why.empty())
            return refuse(why);
    }
    if (!choice.note.empty()) std::cerr << choice.note << "\n";
    frontend::Settings settings{options.keys, options.screenPrefix, options.scale, ReadCells,
                                "ZUVEL - " + log.dosName + " (" + log.hostPath.string() + ")"};
    settings.terminalGraphics = options.terminalGraphics;
    auto front = frontend::makeFrontend(choice.display, settings);
    if (!front)
        return refuse(std::string("--display=") + displayName(choice.display) +
                      ": not available: " + frontend::whyUnavailable(choice.display));

    machine.setClock(start, choice.display != frontend::Display::None);
    // The shown month follows a log that changes; headless runs show one still moment.
    if (options.watch && choice.display != frontend::Display::None)
        machine.dos().fileWatch().setInterval(std::chrono::seconds(1));
    try {
        int status = afterRun(front->run(machine, ZuvelMain), log);
        // Started without a terminal (from the desktop), the window stays to say why, and
        // to take a log dropped onto it.
        if (status == kNotFoundStatus && LogFileSize == 0 &&
            choice.display == frontend::Display::Window && !isatty(STDIN_FILENO)) {
            launcher::setNoLogLines({log.dosName + "ファイルが見つかりません",
                                     launcher::notFoundLine(log.dosName, log.hostPath),
                                     "A log can be dropped onto this window to open it; Esc "
                                     "or closing the window ends ZUVEL."});
            status = front->run(machine, launcher::showNoLog);
        }
        dropped = front->droppedLog();
        return status;
    } catch (const frontend::FrontendError& e) {
        return refuse(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    launcher::holdClosedStreams();
    const std::vector<std::string> args(argv + 1, argv + argc);
    launcher::Options options;
    try {
        options = launcher::parseOptions(args, launcher::defaultConfigPath());
    } catch (const launcher::OptionError& e) {
        return refuse(e.what());
    }
    if (options.help) {
        std::cout << launcher::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "zuvel 1.0\n";
        return 0;
    }
    // A file dropped onto the window starts ZUVEL again on it, in a window, its key script
    // played already.
    for (;;) {
        std::string dropped;
        const int status = runOnce(options, args, argv[0], dropped);
        if (dropped.empty()) return status;
        options.log = dropped;
        options.display = frontend::Display::Window;
        options.keys.clear();
    }
}
