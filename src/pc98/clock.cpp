// The machine time and the DOS clock: a start date and time, standing still or running on
// with the host's clock.
#include "pc98/clock.h"

namespace pc98 {

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (months and days may run over).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // last in the counted year.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days; 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, DateTime& out) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Taking out the leap days first keeps the year in 0..399: the last day, 146096, gives (146096
    // - 100 + 4 - 1) / 365 = 399.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    out.day = int(doy - (153 * mp + 2) / 5 + 1);
    out.month = int(mp < 10 ? mp + 3 : mp - 9);
    out.year = int(yoe + era * 400 + (out.month <= 2));
}

int64_t toMs(const DateTime& t) {
    int64_t ms = ((int64_t(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 + t.hundredths * 10;
    return daysFromCivil(t.year, t.month, t.day) * kMsPerDay + ms;
}

DateTime fromMs(int64_t ms) {
    // Rounds down before 1970 too, so inDay is never negative: -1 ms is day -1, 23:59:59.99.
    int64_t days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
    int64_t inDay = ms - days * kMsPerDay;
    DateTime t;
    civilFromDays(days, t);
    t.hour = int(inDay / 3600000);
    t.minute = int(inDay / 60000 % 60);
    t.second = int(inDay / 1000 % 60);
    t.hundredths = int(inDay / 10 % 100);
    return t;
}

}  // namespace

int weekday(const DateTime& date) {
    int64_t days = daysFromCivil(date.year, date.month, date.day);  // 1970-01-01 a Thursday
    // The second modulo lifts negative remainders: day -5 gives -1, then 6, a Saturday.
    return int(((days + 4) % 7 + 7) % 7);
}

Clock::Clock() {
    reset();
}

void Clock::reset() {
    set(DateTime{}, false);
    nanos_ = 0;
    waitWrites_ = 0;
}

void Clock::set(const DateTime& start, bool runs) {
    // The round trip normalises fields that run over: 1995-02-30 becomes 1995-03-02.
    start_ = fromMs(toMs(start));
    runs_ = runs;
    hostStart_ = std::chrono::steady_clock::now();
}

// hostStart_ stays, so a running clock keeps the time already elapsed on top of the jump.
void Clock::move(uint64_t ms) {
    start_ = fromMs(toMs(start_) + int64_t(ms));
}

DateTime Clock::now() const {
    if (!runs_) return start_;
    // Measured from set() at each call, so rounding does not add up over repeated reads.
    auto ran = std::chrono::steady_clock::now() - hostStart_;
    int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(ran).count();
    return fromMs(toMs(start_) + ms);
}

bool Clock::waitWrite() {
    constexpr uint32_t kWaitsPerIdle = 256;  // wait writes between two Host::idle calls
    // First true on the 256th call; the counter's wrap at 2^32 keeps the rhythm. Machine time is
    // left to advanceNanos().
    return ++waitWrites_ % kWaitsPerIdle == 0;
}

}  // namespace pc98
