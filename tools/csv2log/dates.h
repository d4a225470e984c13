// The dates of a bill: 2026-12-01, 2026/12/1, 2026年12月1日, era dates (令和8年12月1日,
// 令和元年5月1日, R8.12.1, H7/3/1) and, in the order --date-order names, 12/01/2026.
#pragma once

#include <optional>
#include <string_view>

#include "csv2log/values.h"

namespace csv2log {

// How a date whose year comes last is read: ymd takes none, mdy month first, dmy day first.
enum class DateOrder { kYmd, kMdy, kDmy };
std::optional<DateOrder> DateOrderNamed(std::string_view name);  // "ymd", "mdy", "dmy"

struct Date {
    int year = 0, month = 0, day = 0;
};
// A date of the years a log holds (1980..2079), in any of the forms above.
Read<Date> ReadDate(std::string_view text, DateOrder order);

}  // namespace csv2log
