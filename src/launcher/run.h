// The launcher's run of the program, shared by the Linux launcher (src/main.cpp) and the
// page's (src/web/main.cpp): the DOS drives and tail, where the DOS clock starts, the report
// run, and what is said after a run.
#pragma once

#include <filesystem>
#include <string>

#include "launcher/options.h"
#include "pc98/machine.h"

namespace launcher {

// Says why on stderr ("zuvel: WHY"); the status of a refused run, 2.
int refuse(const std::string& why);

// Mounts the drives and sets the current drive and the command tail (Shift-JIS); a status
// of 2 (after saying why) when a drive cannot be mounted, else 0.
int setUpDos(pc98::Machine& machine, const Options& options, const std::string& tail);

// The log the command tail names, as the program will look for it.
struct Log {
    std::string dosName;             // UTF-8
    std::filesystem::path hostPath;  // the host file, or where it is looked for; empty: not mounted
};

// Where the DOS clock starts: --clock, or --date at the host's time of day, or the host's
// local time. --date=last reads the log's last record; none in a log that is there is a
// refusal (status 2 after saying why, in `refused`).
pc98::DateTime startTime(const Options& options, const Log& log, int& refused);

// After the program's own not-found message (status 1 before it had a log), the same in
// English with the host path looked for.
int afterRun(int status, const Log& log);

// The report of `period` (YYYY, YYYY-MM or YYYY-MM-DD) made by the program on the current
// machine, whose plain host has no keyboard and puts the console on stdout: its text, the
// program's status when it ended on its own (the text then empty), and the status of --alert.
struct Report {
    std::string text;
    int status = 0;
    int alertStatus = 0;
};
Report makeReport(const Options& options, const std::string& period);

// --report: the same start-up and tally as the screen, printed instead of shown (of the
// log's last month for "last"); a log that is there but cannot be read is said so on stderr,
// with status 1.
int runReport(pc98::Machine& machine, const Options& options, const Log& log);

}  // namespace launcher
