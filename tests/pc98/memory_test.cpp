#include "support/fixture.h"

using testing_support::MachineTest;

// The 64 KB log window at A800:0000 runs from plane B straight into plane R of the drawing
// page, and the two pages are separate memories.
TEST_F(MachineTest, LogWindowRunsAcrossPlanesOfTheDrawingPage) {
    pc98::out(pc98::map::kPortDrawPage, 1);
    pc98::poke(pc98::linear(0xA800, 0x7FFF), 0x11);
    pc98::poke(pc98::linear(0xA800, 0x8000), 0x22);
    EXPECT_EQ(machine->memory().plane(1, 0)[0x7FFF], 0x11);
    EXPECT_EQ(machine->memory().plane(1, 1)[0], 0x22);
    uint8_t* window = pc98::farPointer(pc98::linear(0xA800, 0), 0x10000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window[0x8000], 0x22);
    pc98::out(pc98::map::kPortDrawPage, 0);
    EXPECT_EQ(pc98::peek(pc98::linear(0xA800, 0x8000)), 0);
    EXPECT_EQ(machine->memory().plane(0, 1)[0], 0);
}
