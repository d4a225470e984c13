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

    // Every ASCII code is itself both ways, alone (no converter) and beside a kanji (iconv).
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += char(c);
    EXPECT_EQ(pc98::sjis(ascii), ascii);
    EXPECT_EQ(pc98::utf8(ascii), ascii);
    EXPECT_EQ(pc98::sjis(ascii + "合"), ascii + "\x8D\x87");
    EXPECT_EQ(pc98::utf8(ascii + "\x8D\x87"), ascii + "合");
}
