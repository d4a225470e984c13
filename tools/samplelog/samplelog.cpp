#include "samplelog/samplelog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pc98/pc98.h"
#include "util/calendar.h"

namespace samplelog {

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

}  // namespace

Log make(const Request& request) {
    const int64_t last = dayNumber(request.end), earliest = dayNumber({1980, 1, 1});
    const Date back{request.end.year - int(request.years), request.end.month,
                    std::min(request.end.day, DaysInMonth(request.end.year - int(request.years),
                                                          request.end.month))};
    const int64_t usual = std::max(dayNumber(back) + 1, earliest);  // first day at the usual pace
    const uint64_t seed = request.seed;
    std::optional<uint64_t> size = request.size;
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
    if (size && request.yearsGiven) {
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
    Log log;
    log.bytes.reserve(size_t(bytes));
    for (auto day = days.rbegin(); day != days.rend(); ++day) {
        log.bytes += *day;
        std::string().swap(*day);  // a big log is held about once, not twice
    }
    log.from = civil(last + 1 - int64_t(days.size()));
    return log;
}

}  // namespace samplelog
