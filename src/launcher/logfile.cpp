// The log given with --log, and its last record's day.
#include "launcher/logfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <string_view>

#include "pc98/dos.h"
#include "pc98/pc98.h"
#include "util/calendar.h"

namespace launcher {

namespace fs = std::filesystem;

namespace {

constexpr char kLastDrive = 'P';  // the machine mounts A: to P:

// The date a log line begins with, YY/MM/DD; none when it begins otherwise.
std::optional<StartDate> recordDate(std::string_view line) {
    auto two = [&](size_t at) {
        const bool digits = at + 1 < line.size() && line[at] >= '0' && line[at] <= '9' &&
                            line[at + 1] >= '0' && line[at + 1] <= '9';
        return digits ? (line[at] - '0') * 10 + (line[at + 1] - '0') : -1;
    };
    const int year = two(0), month = two(3), day = two(6);
    if (year < 0 || month < 1 || month > 12 || day < 1 || line[2] != '/' || line[5] != '/')
        return std::nullopt;
    StartDate date{false, LogYear(year), month, day};
    if (day > DaysInMonth(date.year, month)) return std::nullopt;
    return date;
}

}  // namespace

LogDrive logDrive(const Options& options) {
    const std::string arg = shownArgument("--log=" + options.log.string());
    std::error_code failed;
    const fs::file_status status = fs::status(options.log, failed);
    // A log that is not there is the program's to report, as for a name in the tail.
    const fs::path folder = fs::absolute(options.log).parent_path();
    if (!fs::exists(status) && !fs::is_directory(folder, failed))
        throw OptionError(arg + ": no such folder " + shownArgument(folder.string()));
    if (fs::is_directory(status))
        throw OptionError(arg + ": a folder, not a log (mount a folder with --mount=X:DIR)");
    if (options.tail.find(':') != std::string::npos)
        throw OptionError(arg + ": the DOS command tail names a log as well (X:NAME); give one");
    std::set<char> taken = {'C'};
    for (const Mount& m : options.mounts) taken.insert(m.drive);
    char drive = 'A';
    while (taken.contains(drive)) ++drive;
    if (drive > kLastDrive)
        throw OptionError(arg + ": every drive letter A: to P: is mounted already");
    const std::string name = options.log.filename().string();
    const std::string dosName = pc98::Dos::shortName(folder, name);
    std::string upperName = name;  // the own name, as DOS shows it
    std::transform(upperName.begin(), upperName.end(), upperName.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    const bool own = pc98::utf8(dosName) == upperName;
    return {{drive, folder},
            std::string(1, drive) + ":\\" + (own ? name : pc98::utf8(dosName)),
            own ? "" : dosName};
}

std::optional<StartDate> lastRecordDate(const fs::path& log) {
    std::error_code failed;  // a FIFO or device is no log, and opening it could wait forever
    if (!fs::is_regular_file(log, failed)) return std::nullopt;
    std::ifstream in(log, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::streamoff end = in.tellg();
    if (!in || end < 0) return std::nullopt;
    constexpr std::streamoff kBlock = 65536;
    constexpr size_t kDateBytes = 8;  // "YY/MM/DD"
    std::string carry;  // the first bytes of the line that runs on into the block read before
    while (end > 0) {
        const std::streamoff n = std::min(kBlock, end);
        end -= n;
        std::string block(size_t(n), '\0');
        in.seekg(end);
        if (!in.read(block.data(), n)) return std::nullopt;
        block += carry;
        for (size_t stop = block.size();;) {  // the line that ends at `stop` (before its LF)
            const size_t newline = stop == 0 ? std::string::npos : block.rfind('\n', stop - 1);
            if (newline == std::string::npos && end > 0) {
                carry = block.substr(0, std::min(stop, kDateBytes));
                break;
            }
            const size_t start = newline == std::string::npos ? 0 : newline + 1;
            if (auto date = recordDate(std::string_view(block).substr(start, stop - start)))
                return date;
            if (newline == std::string::npos) break;
            stop = newline;
        }
    }
    return std::nullopt;
}

std::string whyUnreadable(const fs::path& log) {
    const int fd = ::open(log.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO never waits
    if (fd < 0) return std::strerror(errno);
    char byte;
    const ssize_t got = ::read(fd, &byte, 1);
    const int error = errno;
    ::close(fd);
    return got < 0 ? std::strerror(error) : "";
}

std::string notFoundLine(const std::string& dosName, const fs::path& hostPath) {
    if (hostPath.empty())
        return dosName +
               ": no folder is mounted as its drive (add --mount=" + dosName.substr(0, 1) + ":DIR)";
    std::error_code failed;
    const fs::file_status status = fs::status(hostPath, failed);
    if (fs::is_regular_file(status) && fs::file_size(hostPath, failed) == 0)
        return dosName + " is " + hostPath.string() + ", which is empty";
    if (fs::exists(status) && !fs::is_regular_file(status))  // a FIFO, a device, a folder
        return dosName + ": " + hostPath.string() + " is not a regular file";
    return dosName + ": looked for " + hostPath.string() +
           " (its letters in any case) and found no file there";
}

}  // namespace launcher
