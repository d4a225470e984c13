#include <gtest/gtest.h>

#include "pc98/pc98.h"

TEST(Codec, ShiftJisRoundTripsAndMarksWhatDoesNotConvert) {
    EXPECT_EQ(pc98::sjis("合計"), "\x8D\x87\x8C\x76");
    EXPECT_EQ(pc98::utf8("\x8D\x87\x8C\x76"), "合計");
    EXPECT_EQ(pc98::utf8(pc98::sjis("①ｱ円 ABC")), "①ｱ円 ABC");  // NEC row, half-width kana

    struct Case {
        std::string shiftJis, utf8;
    } toUtf8[] = {
        {"A\xEB\x40"
         "B",
         "A\uFFFD"
         "B"},  // user-defined code: not in the font's table
        {"\xEB\x9F\xEB\xA0", "\uFFFD\uFFFD"},
        {"x\x8D", "x\uFFFD"},  // lead byte at the end
    };
    for (const Case& c : toUtf8) EXPECT_EQ(pc98::utf8(c.shiftJis), c.utf8);
    EXPECT_EQ(pc98::sjis("a😀b"), "a?b");
    EXPECT_EQ(pc98::sjis(""), "");
}
