// The launcher: host options, the machine, its drives, a frontend, the program.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "driver/mainloop.h"
#include "driver/report.h"
#include "frontend/frontend.h"
#include "launcher/options.h"
#include "pc98/machine.h"
#include "textscreen/output.h"

namespace {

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

// Mounts the drives and sets the current drive, command tail and clock; a status of 2 (after
// saying why) when a drive cannot be mounted, else 0.
int setUpMachine(pc98::Machine& machine, const launcher::Options& options, bool clockRuns) {
    bool cMounted = false;
    for (const launcher::Mount& m : options.mounts) {
        try {
            machine.mount(m.drive, m.dir);
        } catch (const std::exception& e) {
            return refuse(std::string("--mount=") + m.drive + ":" + m.dir.string() + ": " +
                          e.what());
        }
        cMounted = cMounted || m.drive == 'C';
    }
    if (!cMounted) {
        try {
            machine.mount('C', std::filesystem::current_path());
        } catch (const std::exception& e) {
            return refuse(std::string("C: (the current folder): ") + e.what());
        }
    }
    machine.setCurrentDrive(options.drive);
    machine.setCommandTail(pc98::sjis(options.tail));
    machine.setClock(options.clock.value_or(hostLocalTime()), clockRuns);
    return 0;
}

// The host of a report run: no keyboard, the console on stdout.
class ReportHost : public pc98::Host {
  public:
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{0}; }
};

// --report: the same start-up and tally as the screen, printed instead of shown.
int runReport(const launcher::Options& options) {
    pc98::Machine machine;
    if (int refused = setUpMachine(machine, options, false)) return refused;
    ReportHost host;
    machine.setHost(&host);
    pc98::setCurrent(&machine);
    static constexpr ReportFormat kFormats[] = {ReportFormat::kText, ReportFormat::kJson,
                                                ReportFormat::kCsv};
    int status = 0;
    try {
        std::cout << MakeReport(*options.report, kFormats[int(options.format)]);
    } catch (const pc98::ProgramEnd& end) {
        status = end.status;
    }
    pc98::setCurrent(nullptr);
    return status;
}

// The window's title: "ZUVEL" and the log's name, the last word of the DOS tail unless that
// is an option, else the program's default log.
std::string windowTitle(const std::string& tail) {
    const size_t end = tail.find_last_not_of(' ');
    const size_t start = end == std::string::npos ? end : tail.find_last_of(' ', end);
    std::string word = end == std::string::npos ? "" : tail.substr(start + 1, end - start);
    if (word.empty() || word[0] == '/' || word[0] == '-' || word == "?" || word == "H" ||
        word == "h")
        word = "QOB.LOG";
    return "ZUVEL - " + word;
}

}  // namespace

int main(int argc, char** argv) {
    launcher::Options options;
    try {
        options = launcher::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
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
    if (options.report) return runReport(options);

    const bool graphical = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    const bool terminal = isatty(STDOUT_FILENO);
    const frontend::Display display = frontend::chooseDisplay(options.display, graphical, terminal);
    if (options.display == frontend::Display::Auto && display == frontend::Display::None &&
        (graphical || terminal))
        std::cerr << "zuvel: no window or terminal display ("
                  << frontend::whyUnavailable(graphical ? frontend::Display::Window
                                                        : frontend::Display::Terminal)
                  << "); running headless\n";
    frontend::Settings settings{options.keys, options.screenPrefix, options.scale, ReadCells,
                                windowTitle(options.tail)};
    settings.terminalGraphics = options.terminalGraphics;
    auto front = frontend::makeFrontend(display, settings);
    if (!front)
        return refuse(std::string("--display=") + displayName(display) +
                      ": not available: " + frontend::whyUnavailable(display));

    pc98::Machine machine;
    if (int refused = setUpMachine(machine, options, display != frontend::Display::None))
        return refused;
    try {
        return front->run(machine, ZuvelMain);
    } catch (const frontend::FrontendError& e) {
        return refuse(e.what());
    }
}
