// The columns a header or --columns names, and the headers that are refused.
#include "csv2log/columns.h"

#include <gtest/gtest.h>

namespace csv2log {
namespace {

// Gives header rows and column lists to the parser and checks the variant that comes back: a
// Columns with the field index of each known column, or a string with the reason for refusal.
// Split cuts a row into fields for ColumnsNamed and IsHeader, while ColumnsListed takes the list
// as plain text.
std::vector<std::string> Split(const std::string& row) {
    std::vector<std::string> fields(1);
    // Each comma opens a new field, so empty fields count and an empty row still has one.
    for (char c : row) c == ',' ? fields.emplace_back() : fields.back() += c;
    return fields;
}

TEST(ColumnsTest, HeadersNameTheColumnsInAnyOrder) {
    struct Case {
        const char* header;
        // A column the header lacks is -1.
        std::array<int, kColumnCount> field;  // date, time, duration, charge, name, phone
        // Set by a heading in 分:秒 or min; 時:分:秒 leaves it false.
        bool minutes;
    };
    const Case kCases[] = {
        {"date,start,duration,charge,net,phone", {0, 1, 2, 3, 4, 5}, false},
        {"料金,相手先,日付,通話時間(分:秒),開始時刻,電話番号", {2, 4, 3, 0, 1, 5}, true},
        {"\xEF\xBB\xBF Amount ,NAME,Time,Duration (min),Date", {4, 2, 3, 0, 1, -1}, true},
        {"利用日,時刻,利用時間（時:分:秒）,金額（円）,接続先,memo", {0, 1, 2, 3, 4, -1}, false},
        {"日付,時刻,通話時間,通話料,通話先,相手先番号", {0, 1, 2, 3, 4, 5}, false},
    };
    for (const Case& c : kCases) {
        const auto got = ColumnsNamed(Split(c.header));
        const auto* columns = std::get_if<Columns>(&got);
        // The message is evaluated only on failure, when the variant does hold the string.
        ASSERT_NE(columns, nullptr) << c.header << ": " << std::get<std::string>(got);
        EXPECT_EQ(columns->field, c.field) << c.header;
        EXPECT_EQ(columns->minutes, c.minutes) << c.header;
    }
}

TEST(ColumnsTest, RefusedHeadersAndListsSayWhy) {
    struct Case {
        const char* names;
        bool list;  // --columns rather than a header
        const char* says;
    };
    const Case kCases[] = {
        {"date,time,duration,charge,phone", false, "the net's name (相手先"},
        {"date,時刻,start,duration,charge,name", false, "columns 2 ('時刻') and 3 ('start')"},
        {"date,time,duration,charge,name,when", true, "column 6 'when'"},
        {"date,time,duration,charge", true, "--columns=date,time,duration,charge,name,phone"},
        {"date of call,time,duration,charge,name", false, "the date"},
    };
    for (const Case& c : kCases) {
        const auto got = c.list ? ColumnsListed(c.names) : ColumnsNamed(Split(c.names));
        const auto* why = std::get_if<std::string>(&got);
        ASSERT_NE(why, nullptr) << c.names;
        EXPECT_NE(why->find(c.says), std::string::npos) << c.names << ": " << *why;
    }
    // An empty name skips a field but still counts it: date is field 2, and there are six in all.
    const auto listed = std::get<Columns>(ColumnsListed("charge,,date,time,duration,name"));
    EXPECT_EQ(listed.field, (std::array<int, kColumnCount>{2, 3, 4, 0, 5, -1}));
    EXPECT_EQ(listed.fields, 6u);
}

// The digit in ネット1 is allowed because it stands in the fifth field.
TEST(ColumnsTest, AHeaderHoldsNoDigitInItsFirstFourFields) {
    EXPECT_TRUE(IsHeader(Split("日付,開始,通話時間(分:秒),料金,ネット1")));
    EXPECT_FALSE(IsHeader(Split("May 1 1997,10:00,60,10,NET,1")));
    EXPECT_FALSE(IsHeader(Split("令和元年5月1日,x,x,x")));
}

}  // namespace
}  // namespace csv2log
