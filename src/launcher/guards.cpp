// What the launcher refuses before a run starts.
#include "launcher/guards.h"

#include <sys/stat.h>

#include <array>
#include <cstring>

#include "launcher/options.h"

namespace launcher {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 4> kScreenExtensions{".png", ".txt", ".vram", ".gvram"};

// Whether `name` is one of the screen files of the prefix whose file name is `base`.
bool isScreenFile(const std::string& name, const std::string& base) {
    if (name.compare(0, base.size(), base) != 0) return false;
    std::string rest = name.substr(base.size());
    if (rest.starts_with('-')) {  // PREFIX-N.EXT: a number, then the extension
        // The search starts after the dash, so 1 means that no number follows it and npos that
        // nothing follows the number. With base "out", the name "out-12.png" leaves "-12.png",
        // digits is 3 and ".png" remains.
        const size_t digits = rest.find_first_not_of("0123456789", 1);
        if (digits == 1 || digits == std::string::npos) return false;
        rest = rest.substr(digits);
    }
    for (const char* ext : kScreenExtensions)
        if (rest == ext) return true;
    return false;
}

}  // namespace

std::string logTooLarge(const std::string& dosName, const fs::path& log) {
    std::error_code failed;
    const uintmax_t size = fs::is_regular_file(log, failed) ? fs::file_size(log, failed) : 0;
    // A log that is missing, is no regular file or cannot be examined gives no message here; a
    // file of exactly kLargestLog bytes still passes.
    if (failed || size <= kLargestLog) return "";
    return dosName + " (" + log.string() + ") is " + std::to_string(size) +
           " bytes: DOS reads no file of 2 GiB (" + std::to_string(kLargestLog + 1) +
           " bytes) or more";
}

std::string screenOverLog(const std::string& prefix, const fs::path& log) {
    struct stat logStat {};
    if (prefix.empty() || stat(log.c_str(), &logStat) != 0) return "";
    const fs::path path(prefix);
    const std::string base = path.filename().string();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code failed;
    // A folder that cannot be opened or read to its end stops the loop through `failed`, and the
    // result is then empty, as when nothing matches.
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end;
         it.increment(failed)) {
        struct stat entry {};
        if (!isScreenFile(it->path().filename().string(), base) ||
            stat(it->path().c_str(), &entry) != 0)
            continue;
        // Device and inode together identify a file and stat follows symbolic links, so a screen
        // file that is a link to the log is found although its path differs.
        if (entry.st_dev == logStat.st_dev && entry.st_ino == logStat.st_ino)
            return shownArgument("--screen=" + prefix) + ": the screen file " +
                   it->path().string() + " would overwrite the log " + log.string();
    }
    return "";
}

std::string terminalUnfit(const char* term) {
    if (term && *term && std::strcmp(term, "dumb") != 0) return "";
    // An empty TERM is reported as not set; only "dumb" gets here with a value to show.
    const std::string which = term && *term ? std::string("TERM=") + term : "TERM not set";
    return "this terminal (" + which +
           ") cannot show ZUVEL; for the screen without a display, use --display=none "
           "--screen=PREFIX";
}

}  // namespace launcher
