// The launcher: host options, the machine, its drives, a frontend, the program.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "driver/mainloop.h"
#include "driver/startup.h"
#include "frontend/frontend.h"
#include "launcher/display.h"
#include "launcher/logfile.h"
#include "launcher/options.h"
#include "launcher/run.h"
#include "pc98/machine.h"
#include "textscreen/output.h"

namespace fs = std::filesystem;
using launcher::refuse;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    launcher::Options options;
    std::optional<launcher::LogDrive> logDrive;
    try {
        options = launcher::parseOptions(args, launcher::defaultConfigPath());
        if (!options.log.empty()) logDrive = launcher::logDrive(options);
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
    if (int refused = launcher::setUpDos(machine, options, tail)) return refused;
    pc98::setCurrent(&machine);
    const std::string dosLog = CommandLineLogName();
    const launcher::Log log{pc98::utf8(dosLog), machine.dos().hostPath(dosLog)};
    std::error_code failed;
    if (logDrive && fs::exists(options.log, failed) && !fs::is_regular_file(options.log, failed))
        return refuse(launcher::shownArgument("--log=" + options.log.string()) +
                      ": not a regular file, so not a log");
    if (logDrive && fs::exists(options.log, failed) &&
        !fs::equivalent(log.hostPath, options.log, failed))
        return refuse(launcher::shownArgument("--log=" + options.log.string()) + ": DOS finds " +
                      log.hostPath.string() + " under the name " + log.dosName +
                      " (names are case-blind); rename one");
    int refused = 0;
    const pc98::DateTime start = launcher::startTime(options, log, refused);
    if (refused) return refused;

    // An alert alone is of the DOS clock's today.
    if (options.alert && !options.report) {
        char today[11];
        std::snprintf(today, sizeof today, "%04d-%02d-%02d", start.year, start.month, start.day);
        options.report = today;
    }
    if (options.report) {
        machine.clock().set(start, false);
        return launcher::runReport(machine, options, log);
    }

    const launcher::DisplayChoice choice = launcher::chooseDisplay(
        options.display, options.display == frontend::Display::Auto ? frontend::whyNoWindow() : "",
        isatty(STDOUT_FILENO) && frontend::available(frontend::Display::Terminal), argv[0], args);
    if (!choice.note.empty()) std::cerr << choice.note << "\n";
    frontend::Settings settings{options.keys, options.screenPrefix, options.scale, ReadCells,
                                "ZUVEL - " + log.dosName + " (" + log.hostPath.string() + ")"};
    settings.terminalGraphics = options.terminalGraphics;
    auto front = frontend::makeFrontend(choice.display, settings);
    if (!front)
        return refuse("--display=" + std::string(launcher::displayWord(choice.display)) +
                      ": not available: " + frontend::whyUnavailable(choice.display));

    machine.clock().set(start, choice.display != frontend::Display::None);
    // The shown month follows a log that changes; headless runs show one still moment.
    if (options.watch && choice.display != frontend::Display::None)
        machine.dos().fileWatch().setInterval(std::chrono::seconds(1));
    try {
        return launcher::afterRun(front->run(machine, ZuvelMain), log);
    } catch (const frontend::FrontendError& e) {
        return refuse(e.what());
    }
}
