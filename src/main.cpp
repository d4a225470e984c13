// The launcher: host options, the machine, its drives, a frontend, the program.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "driver/mainloop.h"
#include "driver/startup.h"
#include "frontend/frontend.h"
#include "launcher/display.h"
#include "launcher/guards.h"
#include "launcher/logfile.h"
#include "launcher/nolog.h"
#include "launcher/options.h"
#include "launcher/run.h"
#include "launcher/streams.h"
#include "pc98/machine.h"
#include "state/state.h"
#include "textscreen/output.h"

namespace {

namespace fs = std::filesystem;
using launcher::refuse;

constexpr int kNotFoundStatus = 1;  // the program's end without a log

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
    // Both additions must come before setUpDos, which mounts the drives in order and hands over
    // the tail. They go into this run's own copy of the options, so a later run on a dropped file
    // does not inherit them.
    if (logDrive) {
        options.mounts.push_back(logDrive->mount);
        options.tail += (options.tail.empty() ? "" : " ") + logDrive->dosName;
    }
    // The limit is checked on the Shift-JIS bytes, with the log's name already added: a kanji of
    // three bytes in UTF-8 counts as two here.
    const std::string tail = pc98::sjis(options.tail);
    if (tail.size() > pc98::Dos::kCommandTailMax)
        return refuse("the DOS command tail is " + std::to_string(tail.size()) +
                      " bytes, more than DOS takes (" + std::to_string(pc98::Dos::kCommandTailMax) +
                      ")");

    pc98::Machine machine(!options.report);
    if (int refused = launcher::setUpDos(machine, options, tail)) return refused;
    // The alias belongs to a mounted drive, so it follows setUpDos, and it comes before the log's
    // name is looked up below.
    if (logDrive && !logDrive->alias.empty())
        machine.dos().alias(logDrive->mount.drive, logDrive->alias, options.log.filename());
    // CommandLineLogName is given no machine, so the current one must be set first, with its
    // drives and tail in place.
    pc98::setCurrent(&machine);
    const std::string dosLog = CommandLineLogName();
    const launcher::Log log{pc98::utf8(dosLog), machine.dos().hostPath(dosLog)};
    std::error_code failed;
    // A log that does not exist passes this check and the next, and is left to the not-found
    // message of the run.
    if (logDrive && fs::exists(options.log, failed) && !fs::is_regular_file(options.log, failed))
        return refuse(launcher::shownArgument("--log=" + options.log.string()) +
                      ": not a regular file, so not a log");
    // Compares the files themselves, not the spelling of their paths: the DOS name may lead to a
    // neighbour whose name differs only in case. A comparison that fails gives false and so
    // refuses as well.
    if (logDrive && fs::exists(options.log, failed) &&
        !fs::equivalent(log.hostPath, options.log, failed))
        return refuse(launcher::shownArgument("--log=" + options.log.string()) + ": DOS finds " +
                      log.hostPath.string() + " under the name " + log.dosName +
                      " (names are case-blind); rename one");
    // Ends with status 1, as an unreadable log does in runReport, not with the 2 of a refused
    // option.
    if (const std::string why = launcher::logTooLarge(log.dosName, log.hostPath); !why.empty()) {
        launcher::sayLine("zuvel: " + why);
        return 1;
    }
    if (const std::string why = launcher::screenOverLog(options.screenPrefix, log.hostPath);
        !why.empty())
        return refuse(why);
    int refused = 0;
    const pc98::DateTime start = launcher::startTime(options, log, refused);
    if (refused) return refused;

    // An alert alone is of the DOS clock's today.
    if (options.alert && !options.report) {
        // Ten characters and the closing NUL: 5 March 2024 gives "2024-03-05", the day form
        // makeReport takes.
        char today[11];
        std::snprintf(today, sizeof today, "%04d-%02d-%02d", start.year, start.month, start.day);
        options.report = today;
    }
    // Reports leave here, before a display is chosen, so they never need a window or terminal, and
    // `dropped` stays empty.
    if (options.report) {
        machine.clock().set(start, false);
        return launcher::runReport(machine, options, log);
    }

    const bool windowWanted =
        options.display == frontend::Display::Auto || options.display == frontend::Display::Window;
    // The window is probed only where it could be used; for the other displays the reason stays
    // empty.
    const std::string noWindow = windowWanted ? frontend::whyNoWindow() : "";
    // (Without the displays module, that is what the refusal below names.)
    if (options.display == frontend::Display::Window && !noWindow.empty() &&
        frontend::available(frontend::Display::Window))
        return refuse("--display=window: no window can be opened here (" + noWindow + ")");
    const launcher::DisplayChoice choice = launcher::chooseDisplay(
        options.display, noWindow,
        isatty(STDOUT_FILENO) && frontend::available(frontend::Display::Terminal), program, args);
    // Tests the display chosen, not the one asked for, so a terminal that chooseDisplay settled on
    // is checked too.
    if (choice.display == frontend::Display::Terminal) {
        if (const std::string why = launcher::terminalUnfit(std::getenv("TERM")); !why.empty())
            return refuse(why);
    }
    if (!choice.note.empty()) launcher::sayLine(choice.note);
    frontend::Settings settings{options.keys, options.screenPrefix, options.scale, ReadCells,
                                "ZUVEL - " + log.dosName + " (" + log.hostPath.string() + ")"};
    settings.terminalGraphics = options.terminalGraphics;
    auto front = frontend::makeFrontend(choice.display, settings);
    if (!front)
        return refuse("--display=" + std::string(launcher::displayWord(choice.display)) +
                      ": not available: " + frontend::whyUnavailable(choice.display));

    // The clock starts only once the display is settled, as its second argument depends on it: a
    // run without a display gets false, like a report.
    machine.clock().set(start, choice.display != frontend::Display::None);
    // The shown month follows a log that changes; headless runs show one still moment.
    if (options.watch && choice.display != frontend::Display::None)
        machine.dos().fileWatch().setInterval(std::chrono::seconds(1));
    try {
        // afterRun hands the status back unchanged, so the test below still sees the program's
        // own. Status 1 alone is not enough there: LogFileSize must also be 0, meaning no log was
        // taken in.
        int status = launcher::afterRun(front->run(machine, ZuvelMain), log);
        // Started without a terminal (from the desktop), the window stays to say why, and
        // to take a log dropped onto it.
        if (status == kNotFoundStatus && LogFileSize == 0 &&
            choice.display == frontend::Display::Window && !isatty(STDIN_FILENO)) {
            launcher::setNoLogLines({log.dosName + "ファイルが見つかりません",
                                     launcher::notFoundLine(log.dosName, log.hostPath),
                                     "A log can be dropped onto this window to open it; Esc "
                                     "or closing the window ends ZUVEL."});
            // The second run uses the same frontend and machine, and its status replaces the
            // first.
            status = front->run(machine, launcher::showNoLog);
        }
        // Read after whichever run came last, so a file dropped on the no-log screen is picked up
        // too.
        dropped = front->droppedLog();
        return status;
    } catch (const frontend::FrontendError& e) {
        return refuse(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before anything opens a file, the config file included, or that file could take
    // the number of a closed stream.
    launcher::holdClosedStreams();
    const std::vector<std::string> args(argv + 1, argv + argc);
    launcher::Options options;
    try {
        options = launcher::parseOptions(args, launcher::defaultConfigPath());
    } catch (const launcher::OptionError& e) {
        return refuse(e.what());
    }
    if (options.help) {
        launcher::show(launcher::usageText());
        return 0;
    }
    if (options.version) {
        launcher::show("zuvel 1.0\n");
        return 0;
    }
    // A file dropped onto the window starts ZUVEL again on it, in a window, its key script
    // played already.
    for (;;) {
        std::string dropped;
        // runOnce takes the options by value: each round starts from the parsed mounts and tail,
        // with only the changes made below carried over.
        const int status = runOnce(options, args, argv[0], dropped);
        if (dropped.empty()) return status;
        // The dropped file takes the place of any --log, and goes through the same mounting and
        // checks as one given there.
        options.log = dropped;
        options.display = frontend::Display::Window;
        options.keys.clear();
    }
}
