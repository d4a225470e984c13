#include <gtest/gtest.h>

#include <string>

#include "pc98/cg.h"
#include "support/fixture.h"

using testing_support::MachineTest;

namespace {

constexpr uint16_t kBuffer = 0x2000;  // the program's own segment

pc98::Regs dos(uint16_t ax, const std::string& text = "", uint16_t cx = 0) {
    std::string bytes = text + '\0';
    pc98::copyToMachine(pc98::linear(kBuffer, 0), bytes.data(), uint32_t(bytes.size()));
    pc98::Regs r;
    r.ax = ax;
    r.cx = cx;
    r.ds = kBuffer;
    r.dx = 0;
    pc98::int21(r);
    return r;
}

void consoleOut(uint8_t byte) {
    pc98::Regs r;
    r.ax = 0x0200;
    r.dx = byte;
    pc98::int21(r);
}

struct ConsoleHost : pc98::Host {
    std::string shown;
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{0}; }
    void console(const std::string& utf8) override { shown += utf8; }
};

// Every byte the program can reach, on both drawing pages.
std::string everyByte(pc98::Machine& m) {
    std::string bytes;
    for (int page = 0; page < 2; ++page) {
        m.out(pc98::map::kPortDrawPage, uint8_t(page));
        for (uint32_t at = 0; at < 0x100000; ++at) bytes += char(m.memory().peek(at));
    }
    m.out(pc98::map::kPortDrawPage, 0);
    return bytes;
}

}  // namespace

// A reset machine reads as a freshly built one, whatever each part held before: memory on
// both pages, the display's ports and user glyphs, the keys, both clocks, the drives, open
// handles, a search and a held console byte.
TEST_F(MachineTest, AResetMachineIsAFreshOne) {
    writeFile("QOB.LOG", "log");
    for (uint32_t at :
         {pc98::map::kKeyboardFlags, 0x20000u, pc98::map::kTextCodes, pc98::map::kTextAttributes,
          pc98::map::kPlaneB, pc98::map::kPlaneG, pc98::map::kPlaneI})
        pc98::poke(at, 0x5A);
    pc98::out(pc98::map::kPortDrawPage, 1);
    pc98::poke(pc98::map::kPlaneB, 0x33);
    pc98::out(pc98::map::kPortDisplayPage, 1);
    pc98::out(pc98::map::kPortPaletteIndex, 3);
    pc98::out(pc98::map::kPortPaletteGreen, 9);
    pc98::out(pc98::map::kPortModeFlipFlop, 0x00);
    pc98::out(pc98::map::kPortCgCodeLow, 0x21);
    pc98::out(pc98::map::kPortCgCodeHigh, 0x56);
    pc98::out(pc98::map::kPortCgDots, 0xFF);  // a dot row of user code 7621h
    pc98::graphicsPoint(5, 6, 7);
    pc98::disableInterrupts();
    pc98::out(pc98::map::kPortInterruptMask, 0xFF);
    for (uint16_t port = 0; port < 0x100; port += 7) pc98::in(port);
    for (int i = 0; i < 300; ++i) pc98::out(pc98::map::kPortWait, 0);
    machine->keyboard().stroke({3, 4});
    machine->keyboard().strokes().setModifier(0, true);
    pc98::Regs keys;
    keys.ax = 0x0400;
    pc98::int18(keys);
    machine->clock().set({2026, 12, 21, 10, 30, 0, 0}, true);
    machine->dos().setCommandTail(" /M20000");
    machine->dos().setCurrentDrive('D');
    machine->dos().mount('D', folder);
    ASSERT_FALSE(dos(0x3D00, "C:\\QOB.LOG").carry);
    ASSERT_FALSE(dos(0x4E00, "C:\\*.*", 0x10).carry);
    ConsoleHost host;
    machine->setHost(&host);
    consoleOut(0x82);  // the first byte of a double-byte character, held back

    machine->reset();
    pc98::Machine fresh;

    EXPECT_TRUE(everyByte(*machine) == everyByte(fresh));
    const pc98::Display::IO& io = machine->display().io;
    const pc98::Display::IO& freshIo = fresh.display().io;
    EXPECT_EQ(io.drawPage, freshIo.drawPage);
    EXPECT_EQ(io.displayPage, freshIo.displayPage);
    EXPECT_EQ(io.mode68VerticalLine, freshIo.mode68VerticalLine);
    EXPECT_EQ(io.palette, freshIo.palette);
    EXPECT_EQ(io.paletteIndex, freshIo.paletteIndex);
    EXPECT_EQ(io.cgLow | io.cgHigh << 8, freshIo.cgLow | freshIo.cgHigh << 8);
    EXPECT_EQ(machine->interrupts().enabled, fresh.interrupts().enabled);
    EXPECT_EQ(machine->interrupts().mask, fresh.interrupts().mask);
    EXPECT_EQ(io.penX, freshIo.penX);
    EXPECT_EQ(io.penY, freshIo.penY);
    EXPECT_EQ(machine->display().cg().glyph(0x5621), fresh.display().cg().glyph(0x5621));
    EXPECT_EQ(machine->keyboard().stateReads(), 0);
    EXPECT_FALSE(machine->keyboard().strokes().pending());
    EXPECT_EQ(pc98::peek(pc98::map::kKeyBufferCount), 0);  // the key buffer is empty
    EXPECT_EQ(machine->clock().micros(), 0u);
    EXPECT_EQ(machine->clock().now().year, fresh.clock().now().year);
    EXPECT_EQ(machine->clock().now().hour, fresh.clock().now().hour);

    pc98::Regs drive = dos(0x1900);
    EXPECT_EQ(drive.al(), 2);                        // C:
    EXPECT_EQ(dos(0x4F00).ax, 0x12);                 // no search goes on
    EXPECT_EQ(dos(0x3D00, "C:\\QOB.LOG").ax, 0x03);  // nothing is mounted
    pc98::Regs close;
    close.ax = 0x3E00;
    close.bx = 5;
    pc98::int21(close);
    EXPECT_TRUE(close.carry);  // the handle was closed
    pc98::Regs sense;
    sense.ax = 0x0480;
    pc98::int1b(sense);
    EXPECT_TRUE(sense.carry);  // the drive list is empty again

    consoleOut('A');
    EXPECT_EQ(host.shown, "A");  // nothing was held back, and the host stays

    // The generation moved on, so that a frontend shows the fresh screen.
    EXPECT_GT(machine->display().generation(), 0u);
}
