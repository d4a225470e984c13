// The page's launcher: the same host options as the Linux launcher, given by the page's
// script as arguments (--clock, --keys, --report, --format, then -- and the DOS command
// tail), with drive C: in the tab's memory, where the page has put the log as QOB.LOG.
// Each start, restart and report is a fresh instance of the module, as each run on Linux
// is a fresh process.
#include <emscripten.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "driver/mainloop.h"
#include "driver/report.h"
#include "launcher/options.h"
#include "state/state.h"
#include "web/pagehost.h"
#include "web/paths.h"

namespace {

// The program has ended with `status` (DOS 4Ch AL; 2 for refused options).
EM_JS(void, pageEnded, (int status), { Module.zuvelHost.ended(status); });

// The host of a report: no keyboard, the console on stdout.
class ReportHost : public pc98::Host {
  public:
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{0}; }
};

int run(const launcher::Options& options) {
    pc98::Machine machine;
    std::filesystem::create_directories(web::kDriveC);
    machine.mount('C', web::kDriveC);
    machine.setCommandTail(pc98::sjis(options.tail));
    if (!options.report) {
        machine.setClock(options.clock.value_or(pc98::DateTime{}), true);
        return web::makePageHost({.keys = options.keys})->run(machine, ZuvelMain);
    }
    static constexpr ReportFormat kFormats[] = {ReportFormat::kText, ReportFormat::kJson,
                                                ReportFormat::kCsv};
    ReportHost host;
    machine.setHost(&host);
    pc98::setCurrent(&machine);
    try {
        std::cout << MakeReport(*options.report, kFormats[int(options.format)]) << std::flush;
    } catch (const pc98::ProgramEnd& end) {
        return end.status;
    }
    return 0;
}

}  // namespace

// The selected date of the running program (YYYY-MM-DD), for the page's report.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zuvel_selected_date() {
    return SelectedDate.c_str();
}

int main(int argc, char** argv) {
    int status = 2;
    try {
        status = run(launcher::parseOptions(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const std::exception& e) {  // refused options, a drive that cannot be made
        std::cerr << "zuvel: " << e.what() << std::endl;
    }
    pageEnded(status);
    return status;
}
