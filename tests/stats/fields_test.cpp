// Number fields, the time carry and the heap sort.
#include "stats/fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The number is padded on the left, and then only the rightmost characters are kept. The minus
// sign counts as an ordinary character: fill goes in front of it ("00-5"), and a narrow field cuts
// it off, so -42 in two columns reads "42".
TEST(FormatField, RightAlignsAndCutsToTheWidth) {
    struct Case {
        int16_t width;
        int32_t value;
        const char* fill;
        const char* expected;
    };
    const Case cases[] = {
        {6, 5000, " ", "  5000"},
        {6, 0, " ", "     0"},
        {2, 3, "0", "03"},
        {2, 7, "0", "07"},
        {4, 2024, "0", "2024"},
        {2, 123, "0", "23"},
        {4, 12345, "0", "2345"},
        {4, -5, "0", "00-5"},
        {3, -42, " ", "-42"},
        {2, -42, " ", "42"},
        {0, 5, " ", ""},
        {-3, 5, " ", ""},
        {3, 1, "*x", "**1"},  // the first character of the fill
        {11, INT32_MIN, " ", "-2147483648"},
        {3, 5, "\x81\x40",
         "\x81\x40\x81\x40"
         "5"},  // a full-width fill is one character
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatField(c.width, c.value, c.fill), c.expected)
            << c.width << ", " << c.value << ", \"" << c.fill << "\"";
}

// The first place is reserved for the sign and no width is applied. INT32_MIN has no positive
// 32-bit counterpart, so it catches a conversion that negates first.
TEST(DecimalText, BlankOrMinusBeforeTheDigits) {
    EXPECT_EQ(DecimalText(0), " 0");
    EXPECT_EQ(DecimalText(5000), " 5000");
    EXPECT_EQ(DecimalText(-7), "-7");
    EXPECT_EQ(DecimalText(INT32_MIN), "-2147483648");
}

// Minutes and seconds end in 0..59 and the hours alone carry the sign: -1 s becomes -1 h 59 min 59
// s, since -3600 + 3599 = -1.
TEST(SplitTimeCarry, CarriesDownwardRounded) {
    struct Case {
        int32_t h, m, s;     // in
        int32_t eh, em, es;  // out
    };
    // The last two: the ends of the 32-bit range, which a wrapped yen x 18 product reaches.
    const Case cases[] = {
        {0, 0, 3725, 1, 2, 5},
        {0, 59, 61, 1, 0, 1},
        {0, 0, 59, 0, 0, 59},
        {0, 0, 60, 0, 1, 0},
        {0, 0, 0, 0, 0, 0},
        {2, 130, 0, 4, 10, 0},
        {0, 0, -1, -1, 59, 59},
        {0, 0, -60, -1, 59, 0},
        {0, -1, 0, -1, 59, 0},
        {0, 0, 86400, 24, 0, 0},
        {1, 0, 3599, 1, 59, 59},
        {0, 0, INT32_MIN, -596524, 45, 52},
        {0, 0, INT32_MAX, 596523, 14, 7},
    };
    for (const Case& c : cases) {
        // The split changes its arguments in place, so it works on copies and the messages can
        // still show the input.
        int32_t h = c.h, m = c.m, s = c.s;
        SplitTimeCarry(h, m, s);
        EXPECT_EQ(h, c.eh) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(m, c.em) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(s, c.es) << c.h << ":" << c.m << ":" << c.s;
    }
}

// Element 0 often holds a value that would move if it were sorted too, such as 77 or 100 ahead of
// smaller ones.
TEST(SortAscending, SortsFromIndexOneAndLeavesElementZero) {
    struct Case {
        std::vector<int32_t> in, expected;  // element 0 first
    };
    const Case cases[] = {
        {{77, 5, -2, 9, 0}, {77, -2, 0, 5, 9}},
        {{-1, 3}, {-1, 3}},
        {{100, 9, 1}, {100, 1, 9}},
        {{0, 3, 3, 1, 3, 1}, {0, 1, 1, 3, 3, 3}},
        {{5, 6, 5, 4, 3, 2, 1}, {5, 1, 2, 3, 4, 5, 6}},
        {{0, INT32_MAX, INT32_MIN, 0, -1}, {0, INT32_MIN, -1, 0, INT32_MAX}},
        {{9, 140001, 90002, 300003, 10004, 90005, 120006, 7, 50008, 260009, 11},
         {9, 7, 11, 10004, 50008, 90002, 90005, 120006, 140001, 260009, 300003}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> a = c.in;
        // The count leaves out element 0, so it is also the index of the last element; passing the
        // full size would reach past the end.
        SortAscending(a.data(), int32_t(a.size() - 1));
        EXPECT_EQ(a, c.expected);
    }
}

}  // namespace
