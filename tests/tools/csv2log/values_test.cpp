// Durations, charges and start times as bills print them, and those refused.
#include "csv2log/values.h"

#include <gtest/gtest.h>

namespace csv2log {
namespace {

// Pairs a text from a bill with the number it should give. ExpectValues runs such a table against
// any reader that returns either a long or a reason string; durations and charges share it, while
// start times, which have three parts, are checked with plain loops.
struct ValueCase {
    const char* text;
    long value;        // -1: refused
    const char* says;  // part of the reason, for a refusal
};

// Checks each case of a table against one reader.
template <typename Reader>
void ExpectValues(const std::vector<ValueCase>& cases, Reader read) {
    for (const ValueCase& c : cases) {
        const Read<long> got = read(c.text);
        // Only negative values mean refusal, so 0 could still be an expected result.
        if (c.value < 0) {
            const auto* why = std::get_if<std::string>(&got);
            ASSERT_NE(why, nullptr) << c.text << " gave " << std::get<long>(got);
            EXPECT_NE(why->find(c.says), std::string::npos) << c.text << ": " << *why;
        } else {
            ASSERT_TRUE(std::holds_alternative<long>(got))
                << c.text << ": " << std::get<std::string>(got);
            EXPECT_EQ(std::get<long>(got), c.value) << c.text;
        }
    }
}

TEST(ValuesTest, Durations) {
    // Without minutes, a bare number is seconds and may exceed 59, but parts below the leading
    // unit may not. "18:32" is refused as unclear, and 99:59:59, or 359999 seconds, is the longest
    // duration.
    ExpectValues({{"1112", 1112, ""},
                  {"0:18:32", 1112, ""},
                  {"18分32秒", 1112, ""},
                  {"1時間2分3秒", 3723, ""},
                  {"45秒", 45, ""},
                  {"99:59:59", 359999, ""},
                  {"1時間75分", -1, "above 59"},
                  {"2分75秒", -1, "above 59"},
                  {"1:75:00", -1, "above 59"},
                  {"18:32", -1, "minutes"},
                  {"100:00:00", -1, "longer than 99:59:59"},
                  {"秒", -1, "is not"},
                  {"", -1, "empty"}},
                 [](const char* t) { return ReadSeconds(t, false); });
    // With minutes, the same "18:32" is 18 * 60 + 32 = 1112, and a bare 62 is 62 * 60 = 3720.
    ExpectValues({{"18:32", 1112, ""}, {"62", 3720, ""}, {"18:75", -1, "above 59"}},
                 [](const char* t) { return ReadSeconds(t, true); });
}

TEST(ValuesTest, Charges) {
    // A comma must set off three digits, and decimals must be zeros: "1,200.00" is 1200, while
    // "12,40" and "40.50" are refused. The limit is five digits.
    ExpectValues({{"240", 240, ""},
                  {"¥240", 240, ""},
                  {"￥240", 240, ""},
                  {"\\240", 240, ""},
                  {"240円", 240, ""},
                  {"1,240", 1240, ""},
                  {"40.00", 40, ""},
                  {"1,200.00", 1200, ""},
                  {"¥40.00", 40, ""},
                  {"99999", 99999, ""},
                  {"40.50", -1, "whole yen"},
                  {"40.", -1, "not a number"},
                  {"12,40", -1, "whole number"},
                  {"1.5", -1, "whole yen"},
                  {"100000", -1, "above 99999"},
                  {"-5", -1, "whole number"}},
                 ReadYen);
}

TEST(ValuesTest, StartTimes) {
    // Seconds are optional and the hour may have one digit.
    for (const char* good : {"00:00", "23:59:59", "7:05"})
        EXPECT_TRUE(std::holds_alternative<TimeOfDay>(ReadStartTime(good))) << good;
    const auto t = std::get<TimeOfDay>(ReadStartTime("21:15:07"));
    // Compared as seconds since midnight, here 76507.
    EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second, 21 * 3600 + 15 * 60 + 7);
    for (const char* bad : {"24:00", "12:60", "12:00:60", "12", "12:00:00:00", "noon"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ReadStartTime(bad))) << bad;
}

}  // namespace
}  // namespace csv2log
