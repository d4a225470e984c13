// The page's launcher: the same host options as the Linux launcher, given by the page's
// script as arguments (--clock, --keys, --report, --format, then -- and the DOS command
// tail), with drive C: in the tab's memory, where the page has put the log's name as QOB.LOG;
// its bytes stay in the File (or Blob) the page was given and are read from it where they lie.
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
#include "pc98/dos.h"
#include "samplelog/samplelog.h"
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

// The page's log (Module.zuvelLog): its size, -1 when the page has none.
EM_JS(double, pageLogSize, (), { return Module.zuvelLog ? Module.zuvelLog.size : -1; });
// Up to `n` bytes of the page's log at `offset` into `into`, awaiting the browser's read of
// that slice: the count, or -1 when the file can no longer be read (changed on disk since it
// was chosen), which the page says.
EM_ASYNC_JS(int, pageReadLog, (double offset, uint8_t* into, int n), {
    try {
        const bytes = new Uint8Array(await Module.zuvelLog.slice(offset, offset + n).arrayBuffer());
        HEAPU8.set(bytes, into);
        return bytes.length;
    } catch (error) {
        Module.zuvelUnreadable(error);
        return -1;
    }
});

class PageLog : public pc98::ProvidedFile {
  public:
    explicit PageLog(uint64_t size) : size_(size) {}
    uint64_t size() const override { return size_; }
    int64_t read(uint64_t offset, uint8_t* into, size_t n) override {
        if (offset >= size_) return 0;
        return pageReadLog(double(offset), into, int(std::min<uint64_t>(n, size_ - offset)));
    }

  private:
    uint64_t size_;
};

int run(const launcher::Options& options) {
    pc98::Machine machine;
    std::filesystem::create_directories(web::kDriveC);
    machine.mount('C', web::kDriveC);
    if (const double size = pageLogSize(); size >= 0)
        machine.dos().provide(std::filesystem::path(web::kDriveC) / "QOB.LOG",
                              std::make_shared<PageLog>(uint64_t(size)));
    machine.setCommandTail(pc98::sjis(options.tail));
    if (!options.report) {
        machine.setClock(options.clock.value_or(pc98::DateTime{}), true);
        return web::makePageHost({.keys = options.keys})->run(machine, ZuvelMain);
    }
    static constexpr ReportFormat kFormats[] = {ReportFormat::kText, ReportFormat::kJson,
                                                ReportFormat::kCsv, ReportFormat::kOneline};
    ReportHost host;
    machine.setHost(&host);
    pc98::setCurrent(&machine);
    try {
        std::cout << MakeReport(*options.report, kFormats[int(options.format)],
                                {options.cycleDay, options.alert.value_or(0)})
                  << std::flush;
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

// An invented year of calls ending on year-month-day, as `zuvel-sample --years=1` makes it;
// zuvel_sample_size() gives its length.
namespace {
std::string gSample;  // the last invented log, until the page has copied it
}  // namespace
extern "C" EMSCRIPTEN_KEEPALIVE const char* zuvel_sample(int year, int month, int day) {
    gSample = samplelog::make({.end = {year, month, day}, .years = 1, .yearsGiven = true}).bytes;
    return gSample.data();
}
extern "C" EMSCRIPTEN_KEEPALIVE int zuvel_sample_size() {
    return int(gSample.size());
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
