// Held keys and the stroke queue, read as the program's key-sense procedure reads them: each
// group twice in a row.
#include "pc98/keystrokes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using pc98::Key;
using pc98::KeyStrokes;

using pc98::keys::kEsc, pc98::keys::kReturn, pc98::keys::kUp, pc98::keys::kLeft, pc98::keys::kRight,
    pc98::keys::kShift;
constexpr uint8_t kShiftBit = kShift.mask(), kCtrlBit = pc98::keys::kCtrl.mask();

uint8_t sense(KeyStrokes& keys, int group) {
    const uint8_t first = keys.read(group);
    return first | keys.read(group);
}

// One pass of a poll loop like the main screen's: modifiers, ESC, RETURN, the cursor group.
// What it acted on, "-" for a pass with nothing: "S" SHIFT, "C" CTRL, then the cursor bits
// in hex.
std::string pass(KeyStrokes& keys) {
    const uint8_t mods = sense(keys, 14);
    sense(keys, 0);
    sense(keys, 3);
    const uint8_t cursor = sense(keys, 7);
    if (!cursor) return "-";
    char bits[8];
    std::snprintf(bits, sizeof bits, "%02X", cursor);
    return std::string(mods & kShiftBit ? "S" : "") + (mods & kCtrlBit ? "C" : "") + bits;
}

// The actions of `passes` passes, the empty ones left out.
std::string actions(KeyStrokes& keys, int passes) {
    std::string out;
    for (int i = 0; i < passes; ++i)
        if (const std::string a = pass(keys); a != "-") out += a + " ";
    return out;
}

TEST(KeyStrokes, StrokesNeverMergeHoweverFastTheyCome) {
    KeyStrokes keys;
    for (int i = 0; i < 5; ++i) keys.add(kRight, 0, true);
    keys.add(kLeft, kShiftBit, true);
    keys.add(kRight, kShiftBit | kCtrlBit, true);
    EXPECT_EQ(actions(keys, 100), "10 10 10 10 10 S08 SC10 ");
    EXPECT_FALSE(keys.pending());
}

// What the poll reads with keys held, at a stroke and between strokes.
TEST(KeyStrokes, HeldKeysAndTheKeysBesideAStroke) {
    struct Case {
        const char* what;
        std::vector<Key> held;     // down before the stroke, up after the passes
        std::vector<Key> strokes;  // queued with the held modifiers
        std::string expected;      // actions of 40 passes
    } cases[] = {
        {"up held and left pressed: two keys of a group", {kUp}, {kLeft}, "0C "},
        {"a held cursor key moves only at its strokes", {kUp}, {}, ""},
        {"its repeats read with the other held key", {kUp, kLeft}, {kUp, kUp}, "0C 0C "},
        {"shift held rides with the stroke", {kShift}, {kRight}, "S10 "},
        {"RETURN held does not make cursor strokes merge", {kReturn}, {kRight, kRight}, "10 10 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyStrokes keys;
        for (Key k : c.held) keys.setHeld(k, true);
        for (Key k : c.strokes) keys.add(k, keys.heldModifiers(), true);
        EXPECT_EQ(actions(keys, 40), c.expected);
    }
}

// ESC and RETURN read down for as long as they are held, a tap until it is sensed.
TEST(KeyStrokes, EscAndReturnReadDownWhileHeld) {
    for (Key key : {kEsc, kReturn}) {
        SCOPED_TRACE(key.group);
        KeyStrokes keys;
        keys.setHeld(key, true);
        keys.add(key, 0, true);
        for (int i = 0; i < 100; ++i) ASSERT_NE(sense(keys, key.group), 0);
        keys.setHeld(key, false);
        EXPECT_EQ(sense(keys, key.group), 0);

        keys.add(key, 0, true);  // a tap: pressed and let go before the program looked
        EXPECT_NE(sense(keys, key.group), 0);
        EXPECT_EQ(sense(keys, key.group), 0);
    }
}

// A stroke carries the modifiers of its own key event, whether the poll reads them before
// or after the key, whatever is held when it reads them; then the held ones read again.
TEST(KeyStrokes, AStrokesModifiersAreThoseOfItsOwnEvent) {
    struct Case {
        const char* what;
        bool shiftHeld;      // live SHIFT while the strokes are read
        uint8_t modifiers;   // those of the strokes' events
        bool modifiersLast;  // the poll reads group 14 after the cursor group
        std::string expected;
    } cases[] = {
        {"let go before the program looked", false, kShiftBit, false, "S10 S10 "},
        {"read after the key", false, kShiftBit, true, "S10 S10 "},
        {"pressed after the strokes", true, 0, false, "10 10 "},
        {"pressed after the strokes, read after the key", true, 0, true, "10 10 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyStrokes keys;
        keys.add(kRight, c.modifiers, true);
        keys.add(kRight, c.modifiers, true);
        keys.setHeld(kShift, c.shiftHeld);
        std::string out;
        for (int i = 0; i < 40; ++i) {
            uint8_t mods = c.modifiersLast ? 0 : sense(keys, 14);
            const uint8_t cursor = sense(keys, 7);
            if (c.modifiersLast) mods = sense(keys, 14);
            if (cursor) out += std::string(mods & kShiftBit ? "S" : "") + "10 ";
        }
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(sense(keys, 14), c.shiftHeld ? kShiftBit : 0);
    }
}

// A stroke of a key the poll never reads is passed over, and the next one comes.
TEST(KeyStrokes, AStrokeNobodyReadsIsPassedOver) {
    KeyStrokes keys;
    keys.add({6, 6}, 0, true);  // ROLL UP, on a screen that reads no group 6
    keys.add(kLeft, 0, true);
    EXPECT_EQ(actions(keys, KeyStrokes::kUnreadReads / 8 + 3), "08 ");
}

TEST(KeyStrokes, StrokesBeyondTheQueuesRoomAreDroppedAndCounted) {
    KeyStrokes keys;
    for (size_t i = 0; i < KeyStrokes::kMostWaiting + 3; ++i) keys.add(kRight, 0, true);
    EXPECT_EQ(keys.waiting(), KeyStrokes::kMostWaiting);
    EXPECT_EQ(keys.dropped(), 3u);
    EXPECT_FALSE(keys.add({16, 0}, 0, true));
    keys.dropStrokes();
    EXPECT_FALSE(keys.pending());
}

// A wait for a key stroke ends the stroke in force at once; a stroke whose key word did not
// fit the key buffer gives it to such a wait, once.
TEST(KeyStrokes, AWaitForAKeyTakesTheStrokeInHand) {
    KeyStrokes keys;
    keys.add(kRight, 0, true);
    keys.add(kLeft, 0, false);
    EXPECT_EQ(sense(keys, 7), 0x10);
    keys.endInForce();
    EXPECT_EQ(keys.startNext().value_or(Key{}).bit, kLeft.bit);
    EXPECT_FALSE(keys.startNext().has_value());
    EXPECT_EQ(sense(keys, 7), 0x08);
    keys.add(kUp, 0, true);
    keys.endInForce();
    EXPECT_FALSE(keys.startNext().has_value());  // its word is in the buffer, or was taken
}

}  // namespace
