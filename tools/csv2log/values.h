// The values of a bill's fields other than the date: numbers, the start time, the duration
// and the charge. Each reader gives the value or the reason why the text is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace csv2log {

template <typename T>
using Read = std::variant<T, std::string>;  // a value, or why there is none

// Reads "n1<sep>n2<sep>n3..." of decimal numbers of 1 to 9 digits, any of `separators`
// between them; nullopt when anything else is there.
std::optional<std::vector<long>> Numbers(std::string_view text, std::string_view separators);

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};
// HH:MM or HH:MM:SS.
Read<TimeOfDay> ReadStartTime(std::string_view text);

// The longest connection time a record holds: 99:59:59.
constexpr long kLongestSeconds = 99 * 3600 + 59 * 60 + 59;
// A duration in seconds: seconds, H:MM:SS, 1時間2分3秒 and its parts (18分32秒, 45秒); in a
// column of minutes, M:SS and plain minutes.
Read<long> ReadSeconds(std::string_view text, bool minutes);

// The largest charge a record holds (its five columns).
constexpr long kLargestCharge = 99999;
// A charge as bills and spreadsheets print it: ¥240, ￥240, \240 (the yen sign of
// Shift-JIS), 240円, 1,240 (commas between groups of three digits), 240.00 (a fraction of
// zeros: the log holds whole yen).
Read<long> ReadYen(std::string_view text);

}  // namespace csv2log
