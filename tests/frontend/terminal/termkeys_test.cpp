// The terminal's key sequences read as key steps.
#include "frontend/terminal/termkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/keyscript.h"
#include "pc98/pc98.h"
#include "support/fixture.h"

namespace {

using frontend::readTermKey;
using frontend::TermInput;
namespace keys = frontend::keys;

struct Case {
    std::string bytes;
    pc98::Key key;
    bool shift = false, ctrl = false;
};

// Every host key in the forms terminals send, with the bytes it takes, and what follows
// left for the next read.
TEST(TerminalKeys, HostKeysInTheirCommonForms) {
    const std::vector<Case> cases = {
        {"\x1b[A", keys::kUp},
        {"\x1bOB", keys::kDown},
        {"\x1b[C", keys::kRight},
        {"\x1b[D", keys::kLeft},
        {"\x1b[H", keys::kHomeClr},
        {"\x1b[1~", keys::kHomeClr},
        {"\x1bOH", keys::kHomeClr},
        {"\x1b[F", keys::kHelp},
        {"\x1b[4~", keys::kHelp},
        {"\x1bOP", keys::kHelp},
        {"\x1b[11~", keys::kHelp},
        {"\x1b[[A", keys::kHelp},
        {"\x1b[5~", keys::kRollDown},
        {"\x1b[6~", keys::kRollUp},
        {"\x1b[2~", keys::kIns},
        {"\x1b[3~", keys::kDel},
        {"\r", keys::kReturn},
        {"\n", keys::kReturn},
        {"q", keys::kEsc},
        {"Q", keys::kEsc},
        {"\x1b[1;2C", keys::kRight, true, false},
        {"\x1b[1;5D", keys::kLeft, false, true},
        {"\x1b[1;6A", keys::kUp, true, true},
        {"\x1b[5;5~", keys::kRollDown, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        const TermInput in = readTermKey(c.bytes + "\x1b[B", true);
        ASSERT_EQ(in.kind, TermInput::Kind::Key);
        EXPECT_EQ(in.length, c.bytes.size());
        EXPECT_EQ(in.key.group, c.key.group);
        EXPECT_EQ(in.key.bit, c.key.bit);
        EXPECT_EQ(bool(in.modifiers & 0x01), c.shift);
        EXPECT_EQ(bool(in.modifiers & 0x10), c.ctrl);
    }
}

// A lone ESC waits for what may follow; once nothing more can come it is the Esc key.
// Cut sequences wait too, and without more bytes are passed over whole.
TEST(TerminalKeys, LoneEscAndCutSequences) {
    EXPECT_EQ(readTermKey("\x1b", true).kind, TermInput::Kind::Incomplete);
    const TermInput esc = readTermKey("\x1b", false);
    ASSERT_EQ(esc.kind, TermInput::Kind::Key);
    EXPECT_EQ(esc.key.group, keys::kEsc.group);
    EXPECT_EQ(esc.key.bit, keys::kEsc.bit);
    EXPECT_EQ(esc.length, 1u);
    for (std::string cut : {"\x1b[", "\x1b[1;", "\x1bO", "\x1b[["}) {
        SCOPED_TRACE(::testing::PrintToString(cut));
        EXPECT_EQ(readTermKey(cut, true).kind, TermInput::Kind::Incomplete);
        const TermInput over = readTermKey(cut, false);
        EXPECT_EQ(over.kind, TermInput::Kind::Ignored);
        EXPECT_EQ(over.length, cut.size());
    }
    // ESC before another key: Esc pressed, then that key.
    const TermInput first = readTermKey("\x1bx", true);
    EXPECT_EQ(first.kind, TermInput::Kind::Key);
    EXPECT_EQ(first.length, 1u);
}

// A terminal's string sequences (answers to questions, however late) are passed over to
// their end, never read as ESC: ended by ST or BEL, cut at 4096 bytes, and once nothing more
// can come, dropped, but for a lone introducer, which is ESC typed with another key.
TEST(TerminalKeys, StringSequencesAreNeverKeys) {
    const std::string longDcs = "\x1bP" + std::string(5000, 'q') + "\x1b\\";
    // `taken`: the bytes the read takes; `after`: what follows them.
    const struct {
        std::string taken, after;
        bool more;
        TermInput::Kind kind;
    } cases[] = {
        {"\x1b_Gi=31;OK\x1b\\", "\x1b[A", true, TermInput::Kind::Ignored},
        {"\x1bP>|xterm(390)\x1b\\", "", false, TermInput::Kind::Ignored},
        {"\x1b]11;rgb:0000/0000/0000\a", "\x1b", true, TermInput::Kind::Ignored},
        {"\x1b^private\x1b\\", "", false, TermInput::Kind::Ignored},
        {"\x1bXstart of string\x1b\\", "", false, TermInput::Kind::Ignored},
        {"", "\x1b_Gi=31;O", true, TermInput::Kind::Incomplete},
        {"\x1b_Gi=31;O", "", false, TermInput::Kind::Ignored},
        {"\x1bP1$r0m\x1b", "", false, TermInput::Kind::Ignored},
        {longDcs.substr(0, 4096), longDcs.substr(4096), true, TermInput::Kind::Ignored},
        {"\x1b\\", "", true, TermInput::Kind::Ignored},  // the ST after its tail: no ESC
        {"", "\x1bP", true, TermInput::Kind::Incomplete},
        {"\x1b", "P", false, TermInput::Kind::Key},  // ESC, then P
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString((c.taken + c.after).substr(0, 40)));
        const TermInput in = readTermKey(c.taken + c.after, c.more);
        EXPECT_EQ(in.kind, c.kind);
        EXPECT_EQ(in.length, c.taken.size());
    }
}

// Ctrl+C ends the program, Ctrl+Z suspends it; typed characters and unknown sequences are
// passed over whole, a UTF-8 character as one.
TEST(TerminalKeys, CtrlCEndsOtherInputIsPassedOver) {
    EXPECT_EQ(readTermKey("\x03", true).kind, TermInput::Kind::End);
    EXPECT_EQ(readTermKey("\x1a", true).kind, TermInput::Kind::Suspend);
    const std::vector<std::pair<std::string, size_t>> ignored = {
        {"a", 1}, {"日本", 3}, {"\x1b[24~", 5}, {"\x1b[200~", 6}, {"\x1bOQ", 3}, {"\x7f", 1}};
    for (const auto& [bytes, length] : ignored) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const TermInput in = readTermKey(bytes, true);
        EXPECT_EQ(in.kind, TermInput::Kind::Ignored);
        EXPECT_EQ(in.length, length);
    }
}

// The kitty keyboard protocol's sequences: key codes, the modifier keys' own, event types
// after the modifiers, and the answer to the query.
TEST(TerminalKeys, KittyProtocolEvents) {
    using Event = TermInput::Event;
    struct KittyCase {
        std::string bytes;
        pc98::Key key;
        uint8_t modifiers;
        Event event;
    };
    const std::vector<KittyCase> cases = {
        {"\x1b[27u", keys::kEsc, 0, Event::Press},
        {"\x1b[27;1:3u", keys::kEsc, 0, Event::Release},
        {"\x1b[113u", keys::kEsc, 0, Event::Press},           // q
        {"\x1b[113;2:3u", keys::kEsc, 0x01, Event::Release},  // Q let go
        {"\x1b[13;1:2u", keys::kReturn, 0, Event::Repeat},
        {"\x1b[57414u", keys::kReturn, 0, Event::Press},
        {"\x1b[1;2:3C", keys::kRight, 0x01, Event::Release},
        {"\x1b[1;5:2D", keys::kLeft, 0x10, Event::Repeat},
        {"\x1b[1;3A", keys::kUp, 0x08, Event::Press},
        {"\x1b[5;6:1~", keys::kRollDown, 0x11, Event::Press},
        {"\x1b[57419;1:3u", keys::kUp, 0, Event::Release},
        {"\x1b[57441;2u", {14, 0}, 0x01, Event::Press},
        {"\x1b[57448;1:3u", {14, 4}, 0, Event::Release},
        {"\x1b[57443u", {14, 3}, 0, Event::Press},
    };
    for (const KittyCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        const TermInput in = readTermKey(c.bytes, true);
        ASSERT_EQ(in.kind, TermInput::Kind::Key);
        EXPECT_EQ(in.length, c.bytes.size());
        EXPECT_EQ(in.key.group, c.key.group);
        EXPECT_EQ(in.key.bit, c.key.bit);
        EXPECT_EQ(in.modifiers, c.modifiers);
        EXPECT_EQ(in.event, c.event);
    }
    const std::vector<std::pair<std::string, TermInput::Kind>> others = {
        {"\x1b[99;5u", TermInput::Kind::End},        // Ctrl+C
        {"\x1b[99;5:3u", TermInput::Kind::Ignored},  // its release
        {"\x1b[122;5u", TermInput::Kind::Suspend},   // Ctrl+Z
        {"\x1b[97u", TermInput::Kind::Ignored},      // a letter
        {"\x1b[?62;22c", TermInput::Kind::Ignored},  // another answer
        {"\x1b[?11u", TermInput::Kind::KeyboardFlags},
    };
    for (const auto& [bytes, kind] : others) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const TermInput in = readTermKey(bytes, true);
        EXPECT_EQ(in.kind, kind);
        EXPECT_EQ(in.length, bytes.size());
    }
    EXPECT_EQ(readTermKey("\x1b[?11u", true).flags, 11);
}

class TermKeysTest : public testing_support::MachineTest {
  protected:
    using Clock = frontend::TermKeys::Clock;
    // Key strokes queued so far (each puts its word in the BIOS key buffer).
    int strokes() const { return pc98::peek(0x528); }
    // `key` (bytes) at each of `times` ms, then as much later as any held-back one needs.
    void arrive(const std::string& bytes, const std::vector<int>& times) {
        const TermInput in = readTermKey(bytes, false);
        for (int ms : times) termKeys.take(*machine, in, start + std::chrono::milliseconds(ms));
        termKeys.flush(*machine, start + std::chrono::milliseconds(times.back() + 1000));
    }
    frontend::TermKeys termKeys;
    const Clock::time_point start = Clock::now();
};

// Without releases, a run of ESC or RETURN close together is one press; one more than a
// second after the last acts at once; a sooner one acts if nothing follows within 60 ms.
TEST_F(TermKeysTest, RunsOfEscOrReturnWithoutReleasesAreOnePress) {
    std::vector<int> held = {0};  // a press, the keyboard's delay, then repeats 40 ms apart
    for (int ms = 500; ms <= 1500; ms += 40) held.push_back(ms);
    const std::vector<std::pair<std::vector<int>, int>> cases = {
        {{0}, 1},
        {held, 1},
        {{0, 2000}, 2},           // two taps apart
        {{0, 300}, 2},            // a quick second tap
        {{0, 30}, 2},             // even quicker
        {{0, 300, 340}, 1},       // the second is a repeat's start: the run does not act
        {{0, 300, 340, 700}, 2},  // then, after a pause, one more tap
        {{0, 300, 340, 1400}, 2},
    };
    for (const std::string bytes : {"\x1b", "\r", "q"}) {
        for (const auto& [times, expected] : cases) {
            SCOPED_TRACE(::testing::PrintToString(bytes) + " " + ::testing::PrintToString(times));
            pc98::Regs r;
            r.ax = 0x0300;  // keyboard init: the key buffer emptied
            pc98::int18(r);
            termKeys = frontend::TermKeys();
            arrive(bytes, times);
            EXPECT_EQ(strokes(), expected);
            EXPECT_FALSE(machine->keyboard().strokes().held(readTermKey(bytes, false).key));
        }
    }
}

// A cursor key's every arrival is a stroke; a held-back ESC is due 60 ms after it came.
TEST_F(TermKeysTest, OtherKeysAreAStrokeEachTime) {
    arrive("\x1b[C", {0, 10, 20, 30});
    EXPECT_EQ(strokes(), 4);
    termKeys.take(*machine, readTermKey("\x1b", false), start + std::chrono::seconds(5));
    EXPECT_FALSE(termKeys.due().has_value());
    termKeys.take(*machine, readTermKey("\x1b", false), start + std::chrono::milliseconds(5500));
    ASSERT_TRUE(termKeys.due().has_value());
    EXPECT_EQ(*termKeys.due() - start, std::chrono::milliseconds(5560));
}

// With releases (the kitty keyboard protocol), a key is held from its press to its release;
// the repeats of ESC and RETURN are no strokes, those of other keys are.
TEST_F(TermKeysTest, WithReleasesKeysAreHeldAsReported) {
    termKeys.reportReleases();
    const std::vector<std::string> escHeld = {"\x1b[27u", "\x1b[27;1:2u", "\x1b[27;1:2u"};
    for (const std::string& bytes : escHeld)
        termKeys.take(*machine, readTermKey(bytes, true), start);
    EXPECT_EQ(strokes(), 1);
    EXPECT_TRUE(machine->keyboard().strokes().held(keys::kEsc));
    termKeys.take(*machine, readTermKey("\x1b[27;1:3u", true), start);
    EXPECT_FALSE(machine->keyboard().strokes().held(keys::kEsc));

    for (const std::string bytes : {"\x1b[C", "\x1b[1;1:2C", "\x1b[1;1:2C"})
        termKeys.take(*machine, readTermKey(bytes, true), start);
    EXPECT_EQ(strokes(), 4);
    EXPECT_TRUE(machine->keyboard().strokes().held(keys::kRight));
    termKeys.take(*machine, readTermKey("\x1b[57441u", true), start);  // Shift alone
    EXPECT_EQ(strokes(), 4);
    EXPECT_EQ(machine->keyboard().strokes().heldModifiers(), 0x01);
    termKeys.take(*machine, readTermKey("\x1b[57441;2:3u", true), start);
    termKeys.take(*machine, readTermKey("\x1b[1;1:3C", true), start);
    EXPECT_EQ(machine->keyboard().strokes().heldModifiers(), 0);
    EXPECT_FALSE(machine->keyboard().strokes().held(keys::kRight));
}

}  // namespace
