// The log as the launcher meets it: a host file given with --log, and the day of its last
// record for --date=last.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "launcher/options.h"

namespace launcher {

// --log=PATH: the log's folder on a drive letter of its own, and the log's DOS name there.
struct LogDrive {
    Mount mount;
    std::string dosName;  // "A:\QOB.LOG", UTF-8
    // The DOS name (Shift-JIS) under which the drive shows the log, whose own name DOS cannot
    // hold ("DECEMB~1.LOG"); empty when the own name serves.
    std::string alias;
};

// The drive and DOS name for options.log: the first letter from A: that no --mount takes
// (C: is always taken); a name DOS cannot hold (not 8.3, blanks, DOS's special characters,
// characters Shift-JIS lacks) gets an alias. Throws OptionError when PATH is a folder or
// lies in none, the DOS tail names a log of its own, or every letter is taken.
LogDrive logDrive(const Options& options);

// The day of the log's last record: read from the end of the file back to the last line
// that begins with a record's date (YY/MM/DD; years 80..99 are 1980..1999, the rest 2000..).
// None when the file cannot be read or no line begins so.
std::optional<StartDate> lastRecordDate(const std::filesystem::path& log);

// Why the host file `log` cannot be read (the reason the host gives on opening it or reading
// its first byte); empty when it can.
std::string whyUnreadable(const std::filesystem::path& log);

// The line that follows the program's own not-found message: the DOS name (UTF-8) and the
// host path that was looked for (empty: the name's drive is not mounted), and what stands
// there: nothing, an empty file, or no regular file (a FIFO, a device, a folder).
std::string notFoundLine(const std::string& dosName, const std::filesystem::path& hostPath);

}  // namespace launcher
