// Invented access logs for the tests and benchmarks of the access log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace test_logs {

// One call as the log holds it.
struct Call {
    int year = 1995, month = 3, day = 7;    // year: four digits
    int hour = 12, minute = 0, second = 0;  // start
    int32_t seconds = 60;                   // connection time
    int32_t yen = 10;
    std::string net = "SAMPLE-NET";
};

// The record text of a call in the log's fixed columns, with the net's telephone number.
inline std::string RecordText(const Call& c) {
    char head[64];
    std::snprintf(head, sizeof head, "%02d/%02d/%02d     %02d:%02d:%02d %02d:%02d:%02d    %5d   ",
                  c.year % 100, c.month, c.day, c.hour, c.minute, c.second,
                  int(c.seconds / 3600 % 100), int(c.seconds / 60 % 60), int(c.seconds % 60),
                  int(c.yen));
    return head + c.net + "[03-0000-0000]";
}

inline std::string Line(const Call& c) {
    return RecordText(c) + "\r\n";
}

}  // namespace test_logs
