// Key sense and the keyboard's small services, on the machine's keyboard.
#include "textscreen/keys.h"

#include <string>
#include <vector>

#include "pc98/machine.h"
#include "support/fixture.h"
#include "textscreen/textscreen.h"

namespace {

using Keys = testing_support::MachineTest;

// Keys down together: all but the last held, the last stroked while they are.
void pressTogether(const std::vector<pc98::Key>& keys) {
    // Some cases press nothing, and back() must not be called on an empty list.
    if (keys.empty()) return;
    // Writing i + 1 < size keeps the last key out of the held ones; it is stroked below.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        pc98::current().keyboard().strokes().setHeld(keys[i], true);
    pc98::current().keyboard().stroke(keys.back());
}

// Every key up, and the stroke in force over.
void letGo() {
    pc98::current().keyboard().strokes().releaseAll();
    // Releasing the held keys does not use up a stroke, so each group is read once; otherwise a
    // leftover stroke could show in the next case.
    for (int g = 0; g < 16; ++g) KeySense(int16_t(g), 255);
}

TEST_F(Keys, SensesTheKeysOfAGroupUnderAMask) {
    struct Case {
        std::vector<pc98::Key> strokes;
        std::vector<int> modifiers;  // group 14 bits held
        int group, mask, expect;
    } cases[] = {
        {{}, {}, 7, 255, 0},
        {{{7, 3}}, {}, 7, 255, 8},
        {{{7, 3}, {7, 4}}, {}, 7, 255, 24},  // left and right together
        {{{7, 3}}, {}, 7, 100, 0},
        {{{7, 6}}, {}, 7, 100, 64},
        {{{6, 6}}, {}, 6, 192, 64},
        {{{0, 0}}, {}, 0, 1, 1},
        {{{3, 4}}, {}, 3, 16, 16},
        {{}, {4}, 14, 17, 16},  // CTRL alone
        {{}, {0, 4}, 14, 17, 17},
        {{}, {1}, 14, 17, 0},
        {{{7, 3}}, {}, 6, 255, 0},
    };
    for (const auto& c : cases) {
        // Clears the modifiers bit by bit first, so that a case does not inherit those of the one
        // before.
        for (int bit = 0; bit < 8; ++bit) machine->keyboard().strokes().setModifier(bit, false);
        for (int bit : c.modifiers) machine->keyboard().strokes().setModifier(bit, true);
        pressTogether(c.strokes);
        // The result is the group's key bits under the mask, not a yes or no: bits 3 and 4 give 8
        // + 16 = 24. Mask 100 is 64 + 32 + 4, so it hides bit 3 but lets bit 6 through.
        EXPECT_EQ(KeySense(int16_t(c.group), int16_t(c.mask)), c.expect)
            << "group " << c.group << " mask " << c.mask;
        letGo();
    }
}

TEST_F(Keys, AKeyDownInOneReadingOnlyCountsAsDown) {
    // A stroke reads down for the first of the two readings only.
    machine->keyboard().stroke({7, 2});
    int reads = machine->keyboard().stateReads();
    // Bit 2 is down in the first reading and up in the second, and still counts: a key is down if
    // either reading saw it. The next call finds the stroke used up.
    EXPECT_EQ(KeySense(7, 255), 4);
    EXPECT_EQ(machine->keyboard().stateReads(), reads + 2);
    EXPECT_EQ(KeySense(7, 255), 0);
    // The wait between the readings is 512 writes of the wait port, about 0.3 ms.
    uint64_t before = machine->clock().micros();
    // The result does not matter here; only the machine's own clock is compared, so the host's
    // speed has no influence.
    KeySense(0, 1);
    EXPECT_GE(machine->clock().micros() - before, 300u);
}

TEST_F(Keys, KeyboardFlagSetsAndClearsBitFive) {
    // Bit 5 starts clear and other bits set, to show that they survive: 0x83 with 0x20 added is
    // 0xA3.
    pc98::poke(pc98::map::kKeyboardFlags, 0x83);
    SetKeyboardFlag(0);
    // The second call shows that the bit is set, not toggled.
    SetKeyboardFlag(0);
    EXPECT_EQ(pc98::peek(pc98::map::kKeyboardFlags), 0xA3);
    SetKeyboardFlag(1);
    EXPECT_EQ(pc98::peek(pc98::map::kKeyboardFlags), 0x83);
    SetKeyboardFlag(-1);
    EXPECT_EQ(pc98::peek(pc98::map::kKeyboardFlags), 0x83);
}

TEST_F(Keys, ResetUnmasksTheKeyboardInterruptAndEmptiesTheBuffer) {
    // Starts with all eight interrupts masked. The expected 0xFD differs in bit 1 alone, so the
    // others must stay masked.
    pc98::out(pc98::map::kPortInterruptMask, 0xFF);
    machine->keyboard().stroke({0, 0});
    ResetKeyboard();
    EXPECT_EQ(pc98::in(pc98::map::kPortInterruptMask), 0xFD);
    EXPECT_TRUE(machine->interrupts().enabled);
    EXPECT_EQ(pc98::peek(pc98::map::kKeyBufferCount), 0);
}

TEST_F(Keys, FlushesAndFillsTheKeyBuffer) {
    machine->keyboard().stroke({0, 0});
    machine->keyboard().stroke({3, 4});
    EXPECT_EQ(pc98::peek(pc98::map::kKeyBufferCount), 2);
    FlushKeyBuffer();
    EXPECT_EQ(pc98::peek(pc98::map::kKeyBufferCount), 0);
    // The buffer is a ring, and head equal to tail means that it is empty.
    EXPECT_EQ(pc98::peekWord(pc98::map::kKeyBufferTail), pc98::peekWord(pc98::map::kKeyBufferHead));
    pc98::Regs r;
    // DOS function 0Bh answers in AL whether a key is waiting, 0 for none; function 07h, used
    // below, takes one without echo.
    r.ax = 0x0B00;
    pc98::int21(r);
    EXPECT_EQ(r.al(), 0x00);

    // The literal is split because "\x1EB" would be read as one long hex escape. Each pair is a
    // character and its second byte, and the length 5 leaves C without a partner.
    PutKeyWords(
        std::string("A\x1E"
                    "B\x30"
                    "C",
                    5));  // an odd last byte is dropped
    EXPECT_EQ(pc98::peek(pc98::map::kKeyBufferCount), 2);
    for (char expect : {'A', 'B'}) {
        r.ax = 0x0700;
        pc98::int21(r);
        EXPECT_EQ(r.al(), uint8_t(expect));
    }
    r.ax = 0x0B00;
    pc98::int21(r);
    EXPECT_EQ(r.al(), 0x00);
    // Forty bytes make 20 key words, but the buffer holds 16, so the last four find no room.
    PutKeyWords(std::string(40, 'x'));
    EXPECT_EQ(pc98::peek(pc98::map::kKeyBufferCount), 16);
}

TEST_F(Keys, FirstKeyCodeScansGroupByGroup) {
    struct Case {
        std::vector<pc98::Key> strokes;
        int expect;
    } cases[] = {
        {{}, 0},
        {{{0, 0}}, 0x1B},
        {{{1, 6}}, 0x08},
        {{{1, 7}}, 0x09},
        {{{3, 4}}, 0x0D},
        {{{6, 6}}, 'Q'},
        {{{6, 7}}, 'I'},
        {{{7, 0}}, 'R'},
        {{{7, 3}}, 'K'},
        {{{7, 7}}, 'O'},
        {{{12, 2}}, 0x3B},
        {{{12, 7}}, 0x40},
        {{{13, 3}}, 0x44},
        {{{13, 4}}, 0},
        {{{7, 5}, {3, 4}}, 0x0D},  // an earlier group wins
        {{{7, 6}, {7, 1}}, 'S'},   // a lower bit wins
    };
    for (const auto& c : cases) {
        pressTogether(c.strokes);
        // The order of pressing does not count, only group and bit. Zero stands for no key, and
        // also for a key such as {13, 4} that yields no code.
        EXPECT_EQ(FirstKeyCode(), c.expect) << c.strokes.size();
        letGo();
    }
}

TEST_F(Keys, AnswersAsTheNewerKeyboardAndFindsNoFrontEnd) {
    EXPECT_EQ(KeyboardType(), 0x80);
    EXPECT_EQ(MachineType(), 0);
    EXPECT_EQ(FindInputFrontEnd(), 0);
    // A handler that carries a front end's text is recognised.
    pc98::pokeWord(0xDC * 4, 0x0010);
    pc98::pokeWord(0xDC * 4 + 2, 0x3000);
    // A vector that points somewhere is not enough; the handler must also carry the text.
    EXPECT_EQ(FindInputFrontEnd(), 0);
    const char text[] = "\xEB\x10VJE";
    // The text goes 40 bytes past the handler's entry, to linear address 30038h, so the search has
    // to look beyond the first bytes. The length 5 leaves out the closing zero.
    pc98::copyToMachine(pc98::linear(0x3000, 0x0010 + 40), text, 5);
    EXPECT_EQ(FindInputFrontEnd(), 2);
}

}  // namespace
