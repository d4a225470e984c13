// The terminal's key sequences read as key steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/keyscript.h"
#include "frontend/termkeys.h"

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
        {"\x1b[H", keys::kHome},
        {"\x1b[1~", keys::kHome},
        {"\x1bOH", keys::kHome},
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

}  // namespace
