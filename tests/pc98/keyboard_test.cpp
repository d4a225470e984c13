#include <gtest/gtest.h>

#include <vector>

#include "support/fixture.h"

using testing_support::MachineTest;

namespace {

constexpr uint32_t kHead = pc98::map::kKeyBufferHead, kTail = pc98::map::kKeyBufferTail,
                   kCount = pc98::map::kKeyBufferCount;

uint8_t keyState(int group) {
    pc98::Regs r;
    r.ax = uint16_t(0x0400 | group);
    pc98::int18(r);
    return r.ah();
}

uint8_t waitForKey() {
    pc98::Regs r;
    r.ax = 0x0700;
    pc98::int21(r);
    return r.al();
}

// Records the groups the program reads and can press keys from inside the read.
struct ScriptHost : pc98::Host {
    std::vector<int> groups;
    std::vector<pc98::Key> onRead;  // stroked at the next key-state read
    int strokesAsked = 0;
    void keyStateRead(pc98::Machine& m, int group) override {
        groups.push_back(group);
        for (pc98::Key k : onRead) m.keyboard().stroke(k);
        onRead.clear();
    }
    void needStroke(pc98::Machine& m) override {
        if (++strokesAsked == 3) m.keyboard().stroke({0, 0});
    }
};

}  // namespace

// A stroke reads down once, in its own group only, then up; it stays in force for the
// settling reads (the next stroke waits meanwhile). The read counts and reaches the host
// before the matrix is read, so a key pressed there is seen by that read.
TEST_F(MachineTest, StrokeReadsDownOnceThroughTheKeyStateService) {
    ScriptHost host;
    machine->setHost(&host);
    machine->keyboard().stroke({7, 3});  // cursor left
    EXPECT_TRUE(machine->keyboard().strokes().pending());
    EXPECT_EQ(keyState(6), 0);
    EXPECT_EQ(keyState(7), 0x08);
    EXPECT_EQ(keyState(7), 0);
    for (int i = 0; i < pc98::KeyStrokes::kSettleReads; ++i) {
        EXPECT_TRUE(machine->keyboard().strokes().pending());
        EXPECT_EQ(keyState(7), 0);
    }
    EXPECT_FALSE(machine->keyboard().strokes().pending());

    host.onRead = {{0, 0}};
    EXPECT_EQ(keyState(0), 0x01);
    EXPECT_EQ(machine->keyboard().stateReads(), 4 + pc98::KeyStrokes::kSettleReads);
    EXPECT_EQ(host.groups.front(), 6);
    EXPECT_EQ(host.groups.back(), 0);
}

TEST_F(MachineTest, ModifiersReadAsHeldWithStrokesOfTheirGroup) {
    machine->keyboard().strokes().setModifier(0, true);  // SHIFT
    machine->keyboard().strokes().setModifier(4, true);  // CTRL
    EXPECT_EQ(keyState(14), 0x11);
    EXPECT_EQ(keyState(14), 0x11);
    machine->keyboard().strokes().setModifier(0, false);
    machine->keyboard().stroke({14, 1});  // CAPS, with CTRL held: CTRL at every read, CAPS at one
    std::vector<int> seen;
    for (int i = 0; i < 4 * pc98::KeyStrokes::kSettleReads; ++i) {
        const uint8_t state = keyState(14);
        if (seen.empty() || seen.back() != state) seen.push_back(state);
    }
    EXPECT_EQ(seen, (std::vector<int>{0x10, 0x12, 0x10}));
}

// The key buffer lives in the work area: words from 0502h, head and tail pointers running
// round 0502h..0520h, a count; the 17th stroke in a full buffer is dropped.
TEST_F(MachineTest, KeyBufferPointersRunRoundAndDropWhenFull) {
    EXPECT_EQ(pc98::peekWord(kHead), 0x502);
    EXPECT_EQ(pc98::peekWord(kTail), 0x502);
    for (int i = 0; i < 17; ++i) machine->keyboard().stroke({0, 0});
    EXPECT_EQ(pc98::peek(kCount), 16);
    EXPECT_EQ(pc98::peekWord(kTail), 0x502);  // wrapped after 0520h
    EXPECT_EQ(pc98::peekWord(pc98::map::kKeyBuffer), pc98::Keyboard::keyWord({0, 0}));
    EXPECT_EQ(pc98::Keyboard::keyWord({0, 0}), 0x001B);
    EXPECT_EQ(pc98::Keyboard::keyWord({3, 4}), 0x1C0D);
    for (int i = 0; i < 15; ++i) waitForKey();
    EXPECT_EQ(pc98::peekWord(kHead), 0x520);
    EXPECT_EQ(pc98::peek(kCount), 1);
    EXPECT_EQ(waitForKey(), 0x1B);
    EXPECT_EQ(pc98::peekWord(kHead), 0x502);
    EXPECT_EQ(pc98::peek(kCount), 0);
}

// The program empties the buffer itself (count 0, tail = head) and may put words in; the
// machine goes by those bytes. Keyboard init empties it too.
TEST_F(MachineTest, KeyBufferFollowsWhatTheProgramWrites) {
    machine->keyboard().stroke({0, 0});
    machine->keyboard().stroke({0, 0});
    pc98::poke(kCount, 0);
    pc98::pokeWord(kTail, pc98::peekWord(kHead));
    pc98::pokeWord(0x50A, 0x1C0D);
    pc98::pokeWord(kHead, 0x50A);
    pc98::pokeWord(kTail, 0x50C);
    pc98::poke(kCount, 1);
    pc98::Regs r;
    r.ax = 0x0B00;
    pc98::int21(r);
    EXPECT_EQ(r.al(), 0xFF);
    EXPECT_EQ(waitForKey(), 0x0D);

    machine->keyboard().stroke({0, 0});
    r.ax = 0x0300;
    pc98::int18(r);
    EXPECT_EQ(pc98::peek(kCount), 0);
    r.ax = 0x0B00;
    pc98::int21(r);
    EXPECT_EQ(r.al(), 0x00);
}

// With the buffer empty the wait asks the host until a stroke is queued; with no host
// nothing can come, so the program ends.
TEST_F(MachineTest, WaitForKeyAsksTheHostUntilAStrokeComes) {
    ScriptHost host;
    machine->setHost(&host);
    EXPECT_EQ(waitForKey(), 0x1B);
    EXPECT_EQ(host.strokesAsked, 3);

    machine->setHost(nullptr);
    try {
        waitForKey();
        FAIL() << "a wait without a host must end the program";
    } catch (const pc98::ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
}
