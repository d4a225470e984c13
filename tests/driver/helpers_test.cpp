// Number fields, the time carry, the heap sort and the stack of saved screen areas.
#include "driver/helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driver/driver.h"
#include "graphics/pages.h"
#include "support/fixture.h"

namespace {

// Checks the number, time and sort helpers with tables of inputs and results, and the stack of
// saved screen areas by painting cells and reading them back. The first group works on plain
// values and needs no machine. The second shares SaveLevel and SaveStack: a save goes one level
// up, and a restore brings back the area at SaveLevel and goes one level down, so a test picks an
// area by setting SaveLevel itself.
TEST(FormatField, RightAlignsAndCutsToTheWidth) {
    struct Case {
        int16_t width;
        int32_t value;
        const char* fill;
        const char* expected;
    };
    // The minus sign is padded and cut like a digit: -5 in four places is "00-5", and -42 in two
    // places is "42". A cut keeps the rightmost characters, and a width of zero or less gives an
    // empty text.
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

// Zero and positive numbers get a blank where the minus would stand.
TEST(DecimalText, BlankOrMinusBeforeTheDigits) {
    EXPECT_EQ(DecimalText(0), " 0");
    EXPECT_EQ(DecimalText(5000), " 5000");
    EXPECT_EQ(DecimalText(-7), "-7");
    EXPECT_EQ(DecimalText(INT32_MIN), "-2147483648");
}

// Minutes and seconds must end in 0 to 59 for negative input too, so -1 second becomes -1 h 59 m
// 59 s (-3600 + 3540 + 59). C++ division rounds toward zero and would leave a negative remainder
// without a correction.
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
        // The call changes its arguments in place; the copies keep the input for the failure
        // messages.
        int32_t h = c.h, m = c.m, s = c.s;
        SplitTimeCarry(h, m, s);
        EXPECT_EQ(h, c.eh) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(m, c.em) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(s, c.es) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(SortAscending, SortsFromIndexOneAndLeavesElementZero) {
    struct Case {
        std::vector<int32_t> in, expected;  // element 0 first
    };
    // Element 0 is often larger than the rest, such as 77 or 100, so a sort that included it would
    // move it.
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
        // The count leaves out element 0: five elements are passed as 4, and indexes 1 to 4 are
        // sorted.
        SortAscending(a.data(), int32_t(a.size() - 1));
        EXPECT_EQ(a, c.expected);
    }
}

class SaveAreaTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        ResetPages();
        // The level is a global, so one left by an earlier test would shift every save.
        SaveLevel = 0;
    }
    // Marks the cells and the dots under them of a rectangle with a value.
    void paint(int x1, int y1, int x2, int y2, uint8_t v) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                // A text row has 80 cells of two bytes in each text array, and 16 dot lines of 80
                // bytes in each plane, hence 1280. Cell (40, 1) is number 120: text byte 240, dot
                // bytes 1320 to 2520 in steps of 80.
                int cell = 80 * y + x;
                machine->textCodes()[2 * cell] = v;
                machine->textAttributes()[2 * cell] = v;
                for (int p = 0; p < 3; ++p)
                    for (int k = 0; k < 16; ++k) machine->plane(0, p)[1280 * y + 80 * k + x] = v;
            }
    }
    // The value of a cell, when its code, attribute and dots all agree; -1 otherwise.
    int cell(int x, int y) {
        // A half-restored cell gives -1, which no painted byte value can equal.
        int c = 80 * y + x;
        uint8_t v = machine->textCodes()[2 * c];
        if (machine->textAttributes()[2 * c] != v) return -1;
        for (int p = 0; p < 3; ++p)
            for (int k = 0; k < 16; ++k)
                if (machine->plane(0, p)[1280 * y + 80 * k + x] != v) return -1;
        return v;
    }
};

TEST_F(SaveAreaTest, ThreeSavesThenLevelTwoRestoresTheSecond) {
    paint(0, 1, 39, 12, 0x11);
    paint(40, 1, 79, 23, 0x22);
    paint(0, 13, 39, 23, 0x33);
    SaveArea(0, 1, 39, 12);
    SaveArea(40, 1, 79, 23);
    SaveArea(0, 13, 39, 23);
    EXPECT_EQ(SaveLevel, 3);
    EXPECT_EQ(SaveStack[0], 0xB801);
    for (int i = 1; i <= 3; ++i) EXPECT_GT(SaveStack[i], SaveStack[i - 1]);
    // The whole screen is wiped, so a value found later can only come from a restore.
    paint(0, 0, 79, 24, 0x00);

    for (int round = 0; round < 2; ++round) {  // restores can be repeated
        // Level 2 selects the second area. Restoring lowers the level but keeps the stored data,
        // so the second round works like the first.
        SaveLevel = 2;
        RestoreArea();
        EXPECT_EQ(SaveLevel, 1);
        EXPECT_EQ(cell(40, 1), 0x22);
        EXPECT_EQ(cell(79, 23), 0x22);
        EXPECT_EQ(cell(39, 12), 0x00);  // the first and third areas stay as they were
        EXPECT_EQ(cell(0, 23), 0x00);
        EXPECT_EQ(machine->drawPage(), 0);
        paint(40, 1, 79, 23, 0x00);
    }
    // The third area is still stored although the level had dropped below it; three restores bring
    // back areas 3, 2 and 1.
    SaveLevel = 3;
    RestoreArea();
    RestoreArea();
    RestoreArea();
    EXPECT_EQ(SaveLevel, 0);
    EXPECT_EQ(cell(0, 1), 0x11);
    EXPECT_EQ(cell(50, 10), 0x22);
    EXPECT_EQ(cell(0, 13), 0x33);
}

// SaveLevel outside the stack does nothing rather than reach past SaveStack.
TEST_F(SaveAreaTest, LevelOutsideTheStackIsIgnored) {
    paint(0, 0, 0, 0, 0x44);
    SaveArea(0, 0, 0, 0);  // restore with nothing saved
    EXPECT_EQ(SaveLevel, 0);
    // Two rows are saved because four zero coordinates mean a restore.
    SaveArea(0, 0, 0, 1);
    EXPECT_EQ(SaveLevel, 1);
    // Ten is the full stack: a further save must leave the level at 10.
    SaveLevel = 10;
    SaveArea(0, 0, 0, 1);
    EXPECT_EQ(SaveLevel, 10);
    SaveLevel = -1;
    RestoreArea();
    EXPECT_EQ(SaveLevel, -1);
    SaveLevel = 11;
    RestoreArea();
    EXPECT_EQ(SaveLevel, 11);
    // The mark is intact, so no ignored call drew over the screen.
    EXPECT_EQ(cell(0, 0), 0x44);
}

}  // namespace
