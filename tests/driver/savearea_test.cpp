// The stack of saved screen areas.
#include "driver/savearea.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/pages.h"
#include "state/state.h"
#include "support/fixture.h"

namespace {

class SaveAreaTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        ResetPages();
        SaveLevel = 0;
    }
    // Marks the cells and the dots under them of a rectangle with a value.
    void paint(int x1, int y1, int x2, int y2, uint8_t v) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                int cell = 80 * y + x;
                machine->textCodes()[2 * cell] = v;
                machine->textAttributes()[2 * cell] = v;
                for (int p = 0; p < 3; ++p)
                    for (int k = 0; k < 16; ++k) machine->plane(0, p)[1280 * y + 80 * k + x] = v;
            }
    }
    // The value of a cell, when its code, attribute and dots all agree; -1 otherwise.
    int cell(int x, int y) {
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
    paint(0, 0, 79, 24, 0x00);

    for (int round = 0; round < 2; ++round) {  // restores can be repeated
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
    SaveArea(0, 0, 0, 1);
    EXPECT_EQ(SaveLevel, 1);
    SaveLevel = 10;
    SaveArea(0, 0, 0, 1);
    EXPECT_EQ(SaveLevel, 10);
    SaveLevel = -1;
    RestoreArea();
    EXPECT_EQ(SaveLevel, -1);
    SaveLevel = 11;
    RestoreArea();
    EXPECT_EQ(SaveLevel, 11);
    EXPECT_EQ(cell(0, 0), 0x44);
}

}  // namespace
