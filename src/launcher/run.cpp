// The launcher's run of the program: the DOS drives and tail, where the DOS clock starts,
// the report run and what is said after a run.
#include "launcher/run.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "launcher/logfile.h"
#include "launcher/streams.h"
#include "state/state.h"

namespace launcher {

namespace fs = std::filesystem;

int refuse(const std::string& why) {
    sayLine("zuvel: " + why);
    return 2;
}

namespace {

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

// The day of the log's last record, for `option` (--date=last, --report=last); none in a log
// that is there is a refusal (status 2 after saying why, in `refused`), none in a log that
// is not there the program's own not-found message to come.
std::optional<StartDate> lastDate(const std::string& option, const Log& log, int& refused) {
    std::optional<StartDate> date = lastRecordDate(log.hostPath);
    std::error_code failed;
    // An empty log is the program's own "not found", as without the option.
    if (!date && fs::is_regular_file(log.hostPath, failed) &&
        fs::file_size(log.hostPath, failed) > 0) {
        const std::string why = whyUnreadable(log.hostPath);
        refused = refuse(option + ": " + log.hostPath.string() +
                         (why.empty() ? ": no line begins with a record's date (YY/MM/DD)"
                                      : " cannot be read: " + why));
    }
    return date;
}

}  // namespace

int setUpDos(pc98::Machine& machine, const Options& options, const std::string& tail) {
    bool cMounted = false;
    for (const Mount& m : options.mounts) {
        try {
            machine.dos().mount(m.drive, m.dir);
        } catch (const std::exception& e) {
            return refuse(shownArgument(std::string("--mount=") + m.drive + ":" + m.dir.string()) +
                          ": " + e.what());
        }
        cMounted = cMounted || m.drive == 'C';
    }
    if (!cMounted) {
        try {
            machine.dos().mount('C', fs::current_path());
        } catch (const std::exception& e) {
            return refuse(std::string("C: (the current folder): ") + e.what());
        }
    }
    machine.dos().setCurrentDrive(options.drive);
    machine.dos().setCommandTail(tail);
    return 0;
}

pc98::DateTime startTime(const Options& options, const Log& log, int& refused) {
    refused = 0;
    if (options.clock) return *options.clock;
    pc98::DateTime start = hostLocalTime();
    if (!options.date) return start;
    std::optional<StartDate> date = options.date;
    if (date->last) date = lastDate("--date=last", log, refused);
    if (!date) return start;  // the program says that the log is not there
    start.year = date->year;
    start.month = date->month;
    start.day = date->day;
    return start;
}

int afterRun(int status, const Log& log) {
    if (status == 1 && LogFileSize == 0)
        sayLine("zuvel: " + notFoundLine(log.dosName, log.hostPath));
    return status;
}

Report makeReport(const Options& options, const std::string& period) {
    Report made;
    try {
        made.text = MakeReport(period, options.format,
                               {options.cycleDay, options.alert.value_or(0)}, &made.alertStatus);
    } catch (const pc98::ProgramEnd& end) {
        made.status = end.status;
    }
    return made;
}

int runReport(pc98::Machine& machine, const Options& options, const Log& log) {
    std::string period = *options.report;
    if (period == "last") {
        int refused = 0;
        const std::optional<StartDate> last = lastDate("--report=last", log, refused);
        if (refused) return refused;
        // Without a log any month will do: the program's not-found message comes first.
        period = last ? std::to_string(last->year) + (last->month < 10 ? "-0" : "-") +
                            std::to_string(last->month)
                      : "1980-01";
    }
    const Report made = makeReport(options, period);
    const int status = made.status;
    if (status == 0 && LogFileSize > 0) {
        std::string why = whyUnreadable(log.hostPath);
        if (why.empty() && machine.dos().readErrors() > 0) why = "an I/O error while reading it";
        if (!why.empty()) {
            sayLine("zuvel: " + log.dosName + " (" + log.hostPath.string() +
                    ") cannot be read: " + why);
            return 1;
        }
    }
    if (const int failed = writeReport(made.text)) return failed;
    return status == 0 ? made.alertStatus : afterRun(status, log);
}

}  // namespace launcher
