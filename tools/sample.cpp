// zuvel-sample: writes an invented access log to try ZUVEL on.
//
//   zuvel-sample --end=YYYY-MM-DD --out=PATH [--years=N] [--size=BYTES] [--seed=N] [--force]
//
// Calls to a few invented nets, through the day and the night, every day from N years
// (default 3) before the end date up to it: 3 to 8 calls a day, mostly of 2 to 20 minutes,
// now and then a long one, and a busy day about every ten days. A simple tariff charges
// 10 yen a unit: about 3 minutes on working days from 08:00 to 21:59, 4 to 5 minutes at night
// and on Sundays and holidays, shorter units for the nets far away. So a month costs about
// 4000 to 9000 yen, under the program's default target. With --size the log comes to about
// that many bytes, still ending on the end date. With --years as well, the calls of the N
// years are denser (or sparser) to make the size. Without it, a smaller size takes fewer
// days (down to the end date's few lines) and a larger one keeps the three years at the usual
// pace and calls more often on the days before them, back to 1980: a big log whose latest
// months are like a user's.
// Shift-JIS, CR LF, in date order; the same arguments always give the same bytes. A file
// already at PATH is written over only with --force.
// Exit status: 0 written, 1 the file exists (without --force) or could not be written, 2 bad
// arguments.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "pc98/pc98.h"
#include "util/calendar.h"

namespace {

struct Net {
    const char* name;   // UTF-8
    const char* phone;  // invented numbers
    int weight;         // how often it is called
    int dayUnit;        // seconds per 10 yen on working days 08:00..21:59
    int nightUnit;      // seconds per 10 yen at night, on Sundays and holidays
};

constexpr Net kNets[] = {
    {"HOSHINO-NET", "03-5550-0101", 40, 180, 300},  {"KAWASEMI BBS", "045-555-0199", 25, 180, 240},
    {"さくらネット", "052-555-0170", 15, 150, 240}, {"MIDORI-NET", "06-5550-0147", 12, 120, 180},
    {"TSUBAME PC", "011-555-0123", 8, 90, 120},
};
constexpr int kNetCount = int(sizeof kNets / sizeof kNets[0]);

// Relative number of calls starting in each hour of the day: most in the evening and at
// night, when the night band is cheap.
constexpr int kHourWeight[24] = {9, 6, 4, 2, 1, 1, 1, 2, 2, 2, 2, 2,
                                 3, 2, 2, 2, 3, 3, 4, 5, 6, 7, 8, 12};

constexpr int kHourTotal = [] {
    int sum = 0;
    for (int w : kHourWeight) sum += w;
    return sum;
}();
constexpr int kNetTotal = [] {
    int sum = 0;
    for (const Net& net : kNets) sum += net.weight;
    return sum;
}();

constexpr int kRecordBytes = 72;      // about how long a record line is
constexpr double kCallsPerDay = 5.5;  // mean calls of an ordinary day

struct Random {
    uint64_t state;
    uint64_t next() {  // splitmix64
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % uint64_t(n)); }
};

struct Date {
    int year, month, day;
};

// Days since 1970-01-01 of a civil date, and back.
int64_t dayNumber(Date d) {
    const int y = d.month <= 2 ? d.year - 1 : d.year;
    const int era = y / 400, yoe = y - era * 400;
    const int doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    return int64_t(era) * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

Date civil(int64_t n) {
    n += 719468;
    const int64_t era = n / 146097, doe = n - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2)), month, int(doy - (153 * mp + 2) / 5 + 1)};
}

// Sundays and a few fixed holidays take the cheap band all day.
bool cheapAllDay(Date d, int64_t n) {
    const bool sunday = (n + 4) % 7 == 0;  // 1970-01-01 was a Thursday
    const bool newYear = d.month == 1 && d.day <= 3;
    const bool goldenWeek = d.month == 5 && d.day >= 3 && d.day <= 5;
    return sunday || newYear || goldenWeek || (d.month == 12 && d.day == 31) ||
           (d.month == 11 && d.day == 3);
}

// The tail of each net's record lines: name and number, Shift-JIS.
struct NetTails {
    std::string text[kNetCount];
    NetTails() {
        for (int i = 0; i < kNetCount; ++i)
            text[i] = pc98::sjis(kNets[i].name) + "[" + kNets[i].phone + "]\r\n";
    }
};

// Two decimal digits of 0..99 at `at`.
void putTwo(char* at, int value) {
    at[0] = char('0' + value / 10);
    at[1] = char('0' + value % 10);
}

// The records of one day, appended to `out`; `callsPerDay` is the mean number of calls of an
// ordinary day. Each day has a random stream of its own, so a day's calls do not depend on
// which days are written.
void dayRecords(int64_t n, double callsPerDay, uint64_t seed, const NetTails& tails,
                std::string& out) {
    Random random{seed ^ (uint64_t(n) * 0xD1B54A32D192ED03ull)};
    const Date d = civil(n);
    const bool cheap = cheapAllDay(d, n);
    const bool busy = random.below(10) == 0;  // twice the calls, longer ones
    const double expected = callsPerDay * (busy ? 2 : 1) * (random.below(1000) + 550) / 1000.0;
    int calls = int(expected);
    // A sparse log: a day expecting less than one call has one with that chance.
    if (calls == 0 && random.below(1000) < int(expected * 1000)) calls = 1;
    std::vector<int> starts;
    for (int i = 0; i < calls; ++i) {
        int pick = random.below(kHourTotal);
        int hour = 0;
        while (pick >= kHourWeight[hour]) pick -= kHourWeight[hour++];
        starts.push_back(hour * 3600 + random.below(3600));
    }
    std::sort(starts.begin(), starts.end());
    //                       1234567890123456789012345678901234567890123
    char line[kRecordBytes] = "YY/MM/DD     hh:mm:ss hh:mm:ss    yyyyy   ";
    putTwo(line, d.year % 100);
    putTwo(line + 3, d.month);
    putTwo(line + 6, d.day);
    for (int start : starts) {
        int pick = random.below(kNetTotal), net = 0;
        while (pick >= kNets[net].weight) pick -= kNets[net++].weight;
        // 2 to 20 minutes, the shorter more often; now and then up to 40 minutes more.
        int seconds = 120 + std::min(random.below(1080), random.below(1080));
        if (random.below(busy ? 4 : 15) == 0) seconds += random.below(2400);
        const int hour = start / 3600;
        const bool night = cheap || hour >= 22 || hour < 8;
        const int unit = night ? kNets[net].nightUnit : kNets[net].dayUnit;
        int charge = 10 * ((seconds + unit - 1) / unit);
        putTwo(line + 13, hour);
        putTwo(line + 16, start / 60 % 60);
        putTwo(line + 19, start % 60);
        putTwo(line + 22, seconds / 3600);
        putTwo(line + 25, seconds / 60 % 60);
        putTwo(line + 28, seconds % 60);
        for (int at = 38; at >= 34; --at, charge /= 10)
            line[at] = at < 38 && charge == 0 ? ' ' : char('0' + charge % 10);
        out.append(line, 42);
        out += tails.text[net];
    }
}

std::optional<Date> parseDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 ||
        text[4] != '-' || text[7] != '-' || y < 1980 || y > 2079 || m < 1 || m > 12 || d < 1 ||
        d > DaysInMonth(y, m))
        return std::nullopt;
    return Date{y, m, d};
}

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

int usage(const std::string& why) {
    std::cerr << "zuvel-sample: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Date> end;
    std::string out;
    uint64_t years = 3, seed = 1995;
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
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq),
                          value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        std::optional<uint64_t> number;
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
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(out, failed))) {
        std::cerr << "zuvel-sample: " << out << " exists; give --force to overwrite it\n";
        return 1;
    }

    const int64_t last = dayNumber(*end), earliest = dayNumber({1980, 1, 1});
    const Date back{end->year - int(years), end->month,
                    std::min(end->day, DaysInMonth(end->year - int(years), end->month))};
    const int64_t usual = std::max(dayNumber(back) + 1, earliest);  // first day at the usual pace
    const NetTails tails;
    std::vector<std::string> days;  // from the end date back
    uint64_t bytes = 0;
    auto addDays = [&](int64_t from, int64_t to, double callsPerDay) {
        for (int64_t n = from; n >= to && (!size || bytes < *size); --n) {
            days.emplace_back();
            dayRecords(n, callsPerDay, seed, tails, days.back());
            bytes += days.back().size();
        }
    };
    if (size && yearsGiven) {
        // The pace of the N years, from the usual one, corrected by the bytes each try gives
        // (a day's calls are whole, so the bytes are not quite in proportion to the pace).
        constexpr int kTries = 6;
        const uint64_t wanted = *size;
        size.reset();
        double pace = kCallsPerDay;
        for (int i = 0; i < kTries; ++i) {
            days.clear();
            bytes = 0;
            addDays(last, usual, pace);
            const double ratio = double(wanted) / double(std::max<uint64_t>(bytes, 1));
            if (std::abs(ratio - 1) < 0.02) break;
            pace *= ratio;
        }
    } else {
        // The N years at the usual pace (fewer days when the size is reached sooner); for a
        // larger size, the days before them back to 1980 at the pace that makes up the rest.
        addDays(last, usual, kCallsPerDay);
        if (size && bytes < *size && usual > earliest)
            addDays(usual - 1, earliest,
                    std::max(kCallsPerDay,
                             double(*size - bytes) / kRecordBytes / double(usual - earliest)));
    }
    const int64_t first = last + 1 - int64_t(days.size());
    // A folder that cannot be made shows as the file not written.
    if (std::filesystem::path(out).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(out).parent_path(), failed);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    for (auto day = days.rbegin(); day != days.rend() && file; ++day) file << *day;
    file.close();
    if (!file) {
        std::cerr << "zuvel-sample: cannot write " << out << "\n";
        return 1;
    }
    const Date from = civil(first);
    std::printf(
        "zuvel-sample: %" PRIu64 " bytes of calls from %04d-%02d-%02d to %04d-%02d-%02d in %s\n",
        bytes, from.year, from.month, from.day, end->year, end->month, end->day, out.c_str());
    return 0;
}
