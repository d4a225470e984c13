// zuvel-sample: writes an invented access log to try ZUVEL on (samplelog/samplelog.h says
// what the calls are like).
//
//   zuvel-sample --end=YYYY-MM-DD --out=PATH [--years=N] [--size=BYTES] [--seed=N] [--force]
//
// A file already at PATH is written over only with --force.
// Exit status: 0 written, 1 the file exists (without --force) or could not be written, 2 bad
// arguments.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "samplelog/samplelog.h"
#include "util/calendar.h"

namespace {

using samplelog::Date;

// The length check and the %c work together: a full match converts three fields, and a trailing
// character would make it four. The month is checked before DaysInMonth is called, so that
// function only gets 1..12. For example, 1995-04-31 matches the pattern but fails on the day.
std::optional<Date> parseDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 ||
        text[4] != '-' || text[7] != '-' || y < 1980 || y > 2079 || m < 1 || m > 12 || d < 1 ||
        d > DaysInMonth(y, m))
        return std::nullopt;
    return Date{y, m, d};
}

// Only digits pass, because std::stoull itself would take a sign or leading spaces and stop
// quietly at trailing text. At most 19 digits are allowed: 9999999999999999999 still fits in 64
// bits, so the conversion cannot throw.
std::optional<uint64_t> parseNumber(const std::string& text, uint64_t low, uint64_t high) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 19)
        return std::nullopt;
    const uint64_t v = std::stoull(text);
    if (v < low || v > high) return std::nullopt;
    return v;
}

constexpr const char* kUsage =
    "usage: zuvel-sample --end=YYYY-MM-DD --out=PATH [--years=N] [--size=BYTES] [--seed=N]\n"
    "                    [--force]\n";

// Returns the exit status so that main can report and leave in one statement.
int usage(const std::string& why) {
    std::cerr << "zuvel-sample: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Date> end;
    std::string out;
    uint64_t years = 3, seed = 1995;
    // Tells an explicit --years=3 from the default 3; together with a size, samplelog::make treats
    // the two differently.
    bool yearsGiven = false, force = false;
    std::optional<uint64_t> size;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--force") {
            force = true;
            continue;
        }
        // Splits at the first '=', so --out=a=b gives the value a=b. Without an '=' the value is
        // empty, which every option below turns down.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq),
                          value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        std::optional<uint64_t> number;
        // A value that fails to parse makes the condition false, so it falls through to the usage
        // error at the end of the loop body.
        if (name == "--end" && (end = parseDate(value))) continue;
        if (name == "--out" && !value.empty()) {
            out = value;
            continue;
        }
        if (name == "--years" && (number = parseNumber(value, 1, 50))) {
            years = *number;
            yearsGiven = true;
            continue;
        }
        if (name == "--size" && (number = parseNumber(value, 1, uint64_t(1) << 40))) {
            size = number;
            continue;
        }
        if (name == "--seed" && (number = parseNumber(value, 0, UINT64_MAX))) {
            seed = *number;
            continue;
        }
        return usage(arg + ": not understood (end date 1980-01-01..2079-12-31, years 1..50)");
    }
    if (!end) return usage("--end=YYYY-MM-DD is needed");
    if (out.empty()) return usage("--out=PATH is needed");
    std::error_code failed;  // a path that cannot be looked at shows as the file not written
    // symlink_status does not follow a link, so a dangling link also counts as existing.
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(out, failed))) {
        std::cerr << "zuvel-sample: " << out << " exists; give --force to overwrite it\n";
        return 1;
    }

    // The whole log is built in memory before the output is opened, so an old file is not
    // truncated until its replacement is ready.
    const samplelog::Log log = samplelog::make(
        {.end = *end, .years = years, .yearsGiven = yearsGiven, .size = size, .seed = seed});
    // A folder that cannot be made shows as the file not written.
    if (std::filesystem::path(out).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(out).parent_path(), failed);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << log.bytes;
    // Closing flushes the buffer, so a late write error, such as a full disk, shows in the check
    // below.
    file.close();
    if (!file) {
        std::cerr << "zuvel-sample: cannot write " << out << "\n";
        return 1;
    }
    // The start date comes from the log, since a size can move it away from what the years give.
    const Date& from = log.from;
    std::printf("zuvel-sample: %" PRIu64
                " bytes of calls from %04d-%02d-%02d to %04d-%02d-%02d in %s\n",
                uint64_t(log.bytes.size()), from.year, from.month, from.day, end->year, end->month,
                end->day, out.c_str());
    return 0;
}
