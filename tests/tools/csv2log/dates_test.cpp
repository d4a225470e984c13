// The dates of a bill, in every form the converter takes, and those it refuses.
#include "csv2log/dates.h"

#include <gtest/gtest.h>

namespace csv2log {
namespace {

// Holds one date text with the result expected for it. The table mixes Western, kanji and era
// forms with refusals, and a single loop passes each text and its order to ReadDate, which returns
// either a Date or the reason as a string.
struct DateCase {
    const char* text;
    // Matters only when the year is not first: 12/01/2026 is December 1 as kMdy, January 12 as
    // kDmy, and refused as kYmd.
    DateOrder order;
    int year, month, day;  // year 0: refused
    const char* says;      // part of the reason, for a refusal
};

// Era years count from 1, also written 元: 令和8 is 2018 + 8 = 2026 and 平成7 is 1988 + 7 = 1995. Eras
// are bounded to the day, so 昭和64 is accepted on January 7 and refused on January 8. Years must
// lie in 1980 to 2079, which makes 令和61 the last one.
const DateCase kDates[] = {
    {"2026-12-01", DateOrder::kYmd, 2026, 12, 1, ""},
    {"2026/12/1", DateOrder::kYmd, 2026, 12, 1, ""},
    {"1980-01-01", DateOrder::kYmd, 1980, 1, 1, ""},
    {"2079-12-31", DateOrder::kYmd, 2079, 12, 31, ""},
    {"2026年12月1日", DateOrder::kYmd, 2026, 12, 1, ""},
    {"2026年12月01日", DateOrder::kYmd, 2026, 12, 1, ""},
    {"令和8年12月1日", DateOrder::kYmd, 2026, 12, 1, ""},
    {"平成7年3月1日", DateOrder::kYmd, 1995, 3, 1, ""},
    {"昭和60年5月3日", DateOrder::kYmd, 1985, 5, 3, ""},
    {"令和元年5月1日", DateOrder::kYmd, 2019, 5, 1, ""},
    {"平成元年1月8日", DateOrder::kYmd, 1989, 1, 8, ""},
    {"昭和64年1月7日", DateOrder::kYmd, 1989, 1, 7, ""},
    {"昭和55年1月1日", DateOrder::kYmd, 1980, 1, 1, ""},
    {"令和61年12月31日", DateOrder::kYmd, 2079, 12, 31, ""},
    {"R8.12.1", DateOrder::kYmd, 2026, 12, 1, ""},
    {"H7/3/1", DateOrder::kYmd, 1995, 3, 1, ""},
    {"S60.5.3", DateOrder::kYmd, 1985, 5, 3, ""},
    {"r1.5.1", DateOrder::kYmd, 2019, 5, 1, ""},
    {"12/01/2026", DateOrder::kMdy, 2026, 12, 1, ""},
    {"12/01/2026", DateOrder::kDmy, 2026, 1, 12, ""},
    {"2026-12-01", DateOrder::kMdy, 2026, 12, 1, ""},  // a year first is plain in any order
    {"12/01/2026", DateOrder::kYmd, 0, 0, 0, "--date-order=ymd|mdy|dmy"},
    {"平成31年5月1日", DateOrder::kYmd, 0, 0, 0, "outside 平成"},
    {"令和元年4月30日", DateOrder::kYmd, 0, 0, 0, "outside 令和"},
    {"昭和64年1月8日", DateOrder::kYmd, 0, 0, 0, "outside 昭和"},
    {"H31.5.1", DateOrder::kYmd, 0, 0, 0, "outside 平成"},
    {"昭和54年12月31日", DateOrder::kYmd, 0, 0, 0, "1979"},
    {"令和62年1月1日", DateOrder::kYmd, 0, 0, 0, "2080"},
    {"平成0年3月1日", DateOrder::kYmd, 0, 0, 0, "year 0"},
    {"2080-01-01", DateOrder::kYmd, 0, 0, 0, "2080"},
    {"1979/12/31", DateOrder::kYmd, 0, 0, 0, "1979"},
    {"2026-02-29", DateOrder::kYmd, 0, 0, 0, "does not exist"},
    {"2026年13月1日", DateOrder::kYmd, 0, 0, 0, "does not exist"},
    {"26/12/01", DateOrder::kYmd, 0, 0, 0, "four-digit year"},
    {"May 1 1997", DateOrder::kYmd, 0, 0, 0, "is not a date"},
    {"2026年12月1日火", DateOrder::kYmd, 0, 0, 0, "is not a date"},
    {"令和八年12月1日", DateOrder::kYmd, 0, 0, 0, "not an era date"},
};

TEST(DatesTest, EachFormReadsOrIsRefusedWithItsReason) {
    for (const DateCase& c : kDates) {
        const auto date = ReadDate(c.text, c.order);
        if (c.year == 0) {
            const auto* why = std::get_if<std::string>(&date);
            ASSERT_NE(why, nullptr) << c.text;
            // Only a part of the reason is compared, so its wording may change around that part.
            EXPECT_NE(why->find(c.says), std::string::npos) << c.text << ": " << *why;
            continue;
        }
        const auto* d = std::get_if<Date>(&date);
        ASSERT_NE(d, nullptr) << c.text << ": " << std::get<std::string>(date);
        // Packs the date into one number, such as 20261201, so a single comparison covers all
        // three parts.
        EXPECT_EQ(d->year * 10000 + d->month * 100 + d->day, c.year * 10000 + c.month * 100 + c.day)
            << c.text;
    }
}

}  // namespace
}  // namespace csv2log
