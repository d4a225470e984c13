#include <gtest/gtest.h>

#include "pc98/cg.h"
#include "support/fixture.h"

using testing_support::MachineTest;

namespace {

constexpr uint16_t kSeg = 0x2000;

pc98::Regs bios(uint16_t ax, uint16_t dx = 0, uint16_t bx = 0, uint16_t cx = 0) {
    pc98::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    pc98::int18(r);
    return r;
}

// A pattern record: the code word, then row r as bytes 2r (left) and 2r + 1 (right).
void putRecord(uint16_t offset, uint16_t code, uint8_t seed) {
    uint32_t at = pc98::linear(kSeg, offset);
    pc98::pokeWord(at, code);
    for (int i = 0; i < 32; ++i) pc98::poke(at + 2 + uint32_t(i), uint8_t(seed + i * 7));
}

}  // namespace

// A user code defined with 1Ah reads back the same through 14h and through the CG ports
// (A3h row - 20h, A1h cell, A5h row with bit 5 for the left byte, A9h the dots). Codes
// outside the user rows are not changed.
TEST_F(MachineTest, UserPatternsRoundTripThroughBiosAndPorts) {
    const uint16_t codes[] = {0x7620, 0x767E, 0x7721, 0x777E};
    for (uint16_t code : codes) {
        putRecord(0x0000, code, uint8_t(code));
        bios(0x1A00, code, kSeg, 0x0000);
        bios(0x1400, code, kSeg, 0x0100);
        EXPECT_EQ(pc98::peekWord(pc98::linear(kSeg, 0x0100)), 0x0202) << std::hex << code;
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ(pc98::peek(pc98::linear(kSeg, 0x0102 + i)),
                      pc98::peek(pc98::linear(kSeg, 0x0002 + i)))
                << std::hex << code << " byte " << i;
        pc98::out(pc98::map::kPortCgCodeLow, code & 0xFF);
        pc98::out(pc98::map::kPortCgCodeHigh, uint8_t((code >> 8) - 0x20));
        for (int row = 0; row < 16; ++row) {
            pc98::out(pc98::map::kPortCgRow, uint8_t(0x20 | row));
            EXPECT_EQ(pc98::in(pc98::map::kPortCgDots),
                      pc98::peek(pc98::linear(kSeg, 2 + 2 * row)));
            pc98::out(pc98::map::kPortCgRow, uint8_t(row));
            EXPECT_EQ(pc98::in(pc98::map::kPortCgDots),
                      pc98::peek(pc98::linear(kSeg, 3 + 2 * row)));
        }
    }

    const uint16_t fixed[] = {0x7621 - 0x100, 0x7821, 0x2422};
    for (uint16_t code : fixed) {
        auto before = machine->display().cg().glyph(uint16_t(code - 0x2000));
        putRecord(0x0000, code, 0x55);
        bios(0x1A00, code, kSeg, 0x0000);
        EXPECT_EQ(machine->display().cg().glyph(uint16_t(code - 0x2000)), before)
            << std::hex << code;
    }
}

// A record that runs from conventional memory into plane B's window round-trips too, each
// byte on its own side of the edge.
TEST_F(MachineTest, PatternRecordsAcrossTheGraphicsWindowsEdge) {
    const uint16_t segment = pc98::map::kPlaneBSegment - 1;  // 16 bytes before plane B
    const uint32_t at = pc98::linear(segment, 0);
    for (int i = 0; i < 32; ++i) pc98::poke(at + 2 + uint32_t(i), uint8_t(0x31 + i * 5));
    bios(0x1A00, 0x7640, segment, 0x0000);
    bios(0x1400, 0x7640, segment, 0x0040 - 2);  // the read-back record from 3Eh on
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(pc98::peek(pc98::linear(segment, 0x0040 + uint16_t(i))), uint8_t(0x31 + i * 5))
            << i;
    bios(0x1400, 0x7640, segment, 0x0000);
    EXPECT_EQ(pc98::peekWord(at), 0x0202);
    EXPECT_EQ(pc98::peek(pc98::map::kPlaneB), uint8_t(0x31 + 14 * 5));  // byte 16 of the record
}

// Dots written through A9h change a user glyph only, one half of one row.
TEST_F(MachineTest, CgPortWritesReachUserGlyphsOnly) {
    pc98::out(pc98::map::kPortCgCodeLow, 0x30);
    pc98::out(pc98::map::kPortCgCodeHigh, 0x57);  // JIS 7730h
    pc98::out(pc98::map::kPortCgRow, 0x20 | 3);
    pc98::out(pc98::map::kPortCgDots, 0xA5);
    pc98::out(pc98::map::kPortCgRow, 3);
    pc98::out(pc98::map::kPortCgDots, 0x0F);
    EXPECT_EQ(machine->display().cg().glyph(0x5730)[3], 0xA50F);
    EXPECT_EQ(machine->display().cg().glyph(0x5730)[2], 0x0000);

    auto before = machine->display().cg().glyph(0x0421);
    pc98::out(pc98::map::kPortCgCodeLow, 0x21);
    pc98::out(pc98::map::kPortCgCodeHigh, 0x04);
    pc98::out(pc98::map::kPortCgRow, 0x20);
    pc98::out(pc98::map::kPortCgDots, 0xFF);
    EXPECT_EQ(machine->display().cg().glyph(0x0421), before);
}

// An 8 x 16 code reads as size 0102h and 16 bytes; the bytes after them stay.
TEST_F(MachineTest, HalfWidthPatternsReadAsSixteenBytes) {
    uint32_t at = pc98::linear(kSeg, 0x0200);
    for (int i = 0; i < 34; ++i) pc98::poke(at + uint32_t(i), 0xEE);
    bios(0x1400, 0x0041, kSeg, 0x0200);
    EXPECT_EQ(pc98::peekWord(at), 0x0102);
    auto glyph = machine->display().cg().ank('A');
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(pc98::peek(at + 2 + uint32_t(row)), glyph[row] >> 8);
    EXPECT_EQ(pc98::peek(at + 18), 0xEE);
}

TEST_F(MachineTest, DisplayServicesSwitchWhatIsShown) {
    bios(0x4100);
    EXPECT_FALSE(machine->display().io.graphicsOn);
    bios(0x4000);
    EXPECT_TRUE(machine->display().io.graphicsOn);
    bios(0x1B01);
    EXPECT_TRUE(machine->display().io.cgDotAccess);
    bios(0x1B00);
    EXPECT_FALSE(machine->display().io.cgDotAccess);
}

TEST_F(MachineTest, MountRefusesWhatIsNotAReadableFolder) {
    auto file = writeFile("plain.txt", "x");
    for (auto dir : {folder / "missing", file}) {
        try {
            machine->dos().mount('D', dir);
            FAIL() << dir;
        } catch (const std::runtime_error& e) {
            // The reason alone: the launcher's line names the drive and the folder once.
            EXPECT_EQ(std::string(e.what()), "not an existing folder") << dir;
        }
    }
    EXPECT_EQ(pc98::peek(pc98::map::kDriveList + 3), 0x00);
}
