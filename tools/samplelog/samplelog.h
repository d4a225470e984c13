// The invented access logs to try ZUVEL on: zuvel-sample writes one to a file, the web page
// makes one in the tab.
//
// Calls to a few invented nets, through the day and the night, every day from N years
// (default 3) before the end date up to it: 3 to 8 calls a day, mostly of 2 to 20 minutes,
// now and then a long one, and a busy day about every ten days. A simple tariff charges
// 10 yen a unit: about 3 minutes on working days from 08:00 to 21:59, 4 to 5 minutes at night
// and on Sundays and holidays, shorter units for the nets far away. So a month costs about
// 4000 to 9000 yen, under the program's default target. With a size the log comes to about
// that many bytes, still ending on the end date. With years as well, the calls of the N
// years are denser (or sparser) to make the size. Without them, a smaller size takes fewer
// days (down to the end date's few lines) and a larger one keeps the three years at the usual
// pace and calls more often on the days before them, back to 1980: a big log whose latest
// months are like a user's.
// Shift-JIS, CR LF, in date order; the same request always gives the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace samplelog {

struct Date {
    int year, month, day;
};

struct Request {
    Date end;                      // the day of the last calls, 1980-01-01..2079-12-31
    uint64_t years = 3;            // of calls ending on `end`, 1..50
    bool yearsGiven = false;       // with `size`: the years' pace makes the size
    std::optional<uint64_t> size;  // about this many bytes
    uint64_t seed = 1995;          // another log of the same shape
};

struct Log {
    std::string bytes;  // the records, oldest first
    Date from;          // the day of the first calls written
};

Log make(const Request& request);

}  // namespace samplelog
