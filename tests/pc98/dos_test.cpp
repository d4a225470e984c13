#include <gtest/gtest.h>

#include "support/fixture.h"

using testing_support::MachineTest;

// The drive list at 0060:006Ch gives each mounted drive a hard-disk device byte, and the
// disk BIOS senses exactly those as ready.
TEST_F(MachineTest, DriveListAndDiskSense) {
    machine->dos().mount('A', folder);
    EXPECT_EQ(pc98::peek(pc98::map::kDriveList + 0), 0x80);  // A:
    EXPECT_EQ(pc98::peek(pc98::map::kDriveList + 1), 0x00);  // B: not mounted
    EXPECT_EQ(pc98::peek(pc98::map::kDriveList + 2), 0x81);  // C:
    for (uint8_t device : {0x80, 0x81, 0x82, 0x00}) {
        pc98::Regs r;
        r.ax = uint16_t(0x0400 | device);
        pc98::int1b(r);
        bool ready = device == 0x80 || device == 0x81;
        EXPECT_EQ(r.ah(), ready ? 0x00 : 0x60) << int(device);
        EXPECT_EQ(r.carry, !ready) << int(device);
    }
}
