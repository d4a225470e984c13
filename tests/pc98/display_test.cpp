#include <gtest/gtest.h>

#include "support/fixture.h"

using testing_support::MachineTest;
namespace map = pc98::map;

// Each palette entry takes its green, red and blue levels from ports AAh, ACh, AEh; other
// entries keep theirs, and only the low 4 bits of a level count.
TEST_F(MachineTest, PalettePortsSetOneEntryALevelAtATime) {
    struct Case {
        int entry, green, red, blue;
        uint16_t rgb;
    };
    const Case cases[] = {
        {1, 0x8, 0x7, 0x9, 0x789}, {2, 0x1, 0xE, 0x6, 0xE16}, {15, 0x1F, 0x20, 0x3, 0x0F3}};
    for (const Case& c : cases) {
        pc98::out(pc98::map::kPortPaletteIndex, uint8_t(c.entry));
        pc98::out(pc98::map::kPortPaletteGreen, uint8_t(c.green));
        pc98::out(pc98::map::kPortPaletteRed, uint8_t(c.red));
        pc98::out(pc98::map::kPortPaletteBlue, uint8_t(c.blue));
    }
    for (const Case& c : cases) {
        EXPECT_EQ(machine->display().paletteRgb(c.entry), c.rgb) << c.entry;
        pc98::out(pc98::map::kPortPaletteIndex, uint8_t(c.entry));
        EXPECT_EQ(pc98::in(pc98::map::kPortPaletteRed), c.rgb >> 8) << c.entry;
    }
    EXPECT_EQ(machine->display().paletteRgb(0), 0x000);
}

// Each port answers as the machine's map says: the interrupt mask keeps what was written;
// the ports that only take writes read FFh and change nothing shown, and so do the ports
// of no part (a port above FFh is not one below it).
TEST_F(MachineTest, PortsAnswerAsTheMapSays) {
    pc98::out(map::kPortInterruptMask, 0x5A);
    EXPECT_EQ(pc98::in(map::kPortInterruptMask), 0x5A);
    const uint64_t shown = machine->display().generation();
    const uint64_t micros = machine->clock().micros();
    const uint16_t taken[] = {map::kPortKeyboardData,
                              map::kPortTextCommand,
                              map::kPortRetraceReset,
                              map::kPortModeFlipFlop2,
                              map::kPortScrollOffset,
                              map::kPortScrollStart,
                              map::kPortScrollRows,
                              0x01,
                              0x1A8,
                              0x1AA};
    for (uint16_t port : taken) {
        pc98::out(port, 0x01);
        EXPECT_EQ(pc98::in(port), 0xFF) << port;
    }
    pc98::out(map::kPortTextParameter, 0x01);
    for (uint16_t port : {map::kPortModeFlipFlop, map::kPortCgRow, map::kPortDrawPage})
        EXPECT_EQ(pc98::in(port), 0xFF) << port;
    EXPECT_EQ(machine->display().generation(), shown);
    EXPECT_EQ(machine->clock().micros(), micros);
    EXPECT_EQ(machine->display().paletteRgb(1), 0x007);
}

TEST_F(MachineTest, ModeFlipFlopAndPagePorts) {
    pc98::out(pc98::map::kPortModeFlipFlop, pc98::map::kModeVerticalLine);
    EXPECT_TRUE(machine->display().io.mode68VerticalLine);
    pc98::out(pc98::map::kPortModeFlipFlop,
              pc98::map::kModeCgDotAccess);  // another flip-flop leaves this one
    EXPECT_TRUE(machine->display().io.mode68VerticalLine);
    EXPECT_TRUE(machine->display().io.cgDotAccess);
    pc98::out(pc98::map::kPortModeFlipFlop, pc98::map::kModeSimpleGraphic);
    pc98::out(pc98::map::kPortModeFlipFlop, pc98::map::kModeCgCodeAccess);
    EXPECT_FALSE(machine->display().io.mode68VerticalLine);
    EXPECT_FALSE(machine->display().io.cgDotAccess);

    uint64_t shown = machine->display().generation();
    pc98::out(pc98::map::kPortDisplayPage, 0x01);
    pc98::out(pc98::map::kPortDrawPage, 0x03);
    EXPECT_EQ(machine->display().io.displayPage, 1);
    EXPECT_EQ(machine->display().io.drawPage, 1);
    EXPECT_NE(machine->display().generation(), shown);
}

// A program that waits for the retrace by polling port 60h gets there: each read takes
// machine time, and bit 5 comes and goes about 56 times a machine second.
TEST_F(MachineTest, RetraceTogglesAtTheDisplayRate) {
    int starts = 0;
    bool was = pc98::in(pc98::map::kPortDisplayStatus)&pc98::map::kStatusRetrace;
    uint64_t from = machine->clock().micros();
    while (machine->clock().micros() - from < 1000000) {
        bool now = pc98::in(pc98::map::kPortDisplayStatus)&pc98::map::kStatusRetrace;
        starts += now && !was;
        was = now;
    }
    EXPECT_GE(starts, 55);
    EXPECT_LE(starts, 57);
}

// 512 writes to the wait port are about 0.3 ms of machine time; a host hears of the waits
// now and then, not at every write.
TEST_F(MachineTest, WaitPortTakesMachineTimeAndLetsTheHostIdle) {
    struct Counting : pc98::Host {
        int idles = 0;
        void idle(pc98::Machine&) override { ++idles; }
        void needStroke(pc98::Machine&) override {}
    } host;
    machine->setHost(&host);
    uint64_t from = machine->clock().micros();
    for (int i = 0; i < 512; ++i) pc98::out(pc98::map::kPortWait, 0);
    EXPECT_NEAR(double(machine->clock().micros() - from), 307.0, 2.0);
    EXPECT_GE(host.idles, 1);
    EXPECT_LE(host.idles, 4);
}
