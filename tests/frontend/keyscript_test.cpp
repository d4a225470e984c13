/*
 * Turns scripts of key steps into parsed steps and checks them from two tables, one of accepted
 * scripts and one of refused ones. Accepted steps are flattened to a compact text, so a whole
 * script compares as one string. Refused scripts must throw KeyScriptError with a message holding
 * the expected words.
 */
#include "frontend/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using frontend::KeyScriptError;
using frontend::parseKeyScript;
using frontend::Step;

namespace {

// Modifiers come out as S then C whatever their order in the script: "ctrl+SHIFT+down" gives
// "SC7.5", group 7 bit 5.
std::string describe(const Step& s) {
    switch (s.kind) {
        case Step::Kind::Snap:
            return "snap";
        case Step::Kind::Wait:
            return "wait" + std::to_string(s.milliseconds);
        // These kinds carry a key and share the formatting below the switch.
        case Step::Kind::Hold:
        case Step::Kind::Release:
        case Step::Kind::Key:
            break;
    }
    const std::string kind = s.kind == Step::Kind::Hold      ? "hold"
                             : s.kind == Step::Kind::Release ? "release"
                                                             : "";
    return kind + (s.shift ? "S" : "") + (s.ctrl ? "C" : "") + std::to_string(s.key.group) + "." +
           std::to_string(s.key.bit);
}

// Each step is followed by a space, the last one too, so expected strings end in one and an empty
// script gives "".
std::string describe(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& s : steps) out += describe(s) + " ";
    return out;
}

// Step names match in either case, and runs of spaces or a tab separate steps. A held SHIFT is a
// key of its own, 14.0, without the S mark.
TEST(KeyScript, StepsNameTheirKeysAndModifiers) {
    const std::vector<std::pair<std::string, std::string>> scripts = {
        {"", ""},
        {"ESC RETURN ROLLUP ROLLDOWN", "0.0 3.4 6.6 6.7 "},
        {"ins del up left right down home help", "7.0 7.1 7.2 7.3 7.4 7.5 7.6 7.7 "},
        {"  Shift+Right\tCTRL+left  shift+ctrl+UP ctrl+SHIFT+down", "S7.4 C7.3 SC7.2 SC7.5 "},
        {"SNAP wait=250 Snap WAIT=0", "snap wait250 snap wait0 "},
        {"WAIT=86400000", "wait86400000 "},  // a day, the longest
        {"HOLD=ESC hold=Right RELEASE=right release=esc", "hold0.0 hold7.4 release7.4 release0.0 "},
        {"HOLD=SHIFT HOLD=ctrl RELEASE=CTRL", "hold14.0 hold14.4 release14.4 "},
    };
    for (const auto& [script, expected] : scripts) {
        SCOPED_TRACE(script);
        EXPECT_EQ(describe(parseKeyScript(script)), expected);
    }
}

// WAIT=86400001 is one past the longest wait accepted above.
TEST(KeyScript, BadStepsAreRefusedNamingTheStep) {
    const std::vector<std::pair<std::string, std::string>> scripts = {
        {"LEFT JUMP", "\"JUMP\": not a key"},
        {"SHIFT+", "\"SHIFT+\": a key must follow the modifiers"},
        {"SHIFT", "\"SHIFT\": not a key"},
        {"SHIFT+SHIFT+UP", "\"SHIFT+SHIFT+UP\": not a key"},
        {"CTRL+SNAP", "\"CTRL+SNAP\": not a key"},
        {"SHIFT+WAIT=5", "\"SHIFT+WAIT=5\": not a key"},
        {"WAIT=", "\"WAIT=\": WAIT= takes milliseconds"},
        {"WAIT=-1", "\"WAIT=-1\": WAIT= takes milliseconds"},
        {"WAIT=1.5", "\"WAIT=1.5\": WAIT= takes milliseconds"},
        {"WAIT=86400001", "WAIT= takes milliseconds"},
        {"UP,DOWN", "\"UP,DOWN\": not a key"},
        {"HOLD=", "\"HOLD=\": HOLD= takes one key"},
        {"HOLD=SHIFT+UP", "\"HOLD=SHIFT+UP\": HOLD= takes one key"},
        {"RELEASE=SNAP", "\"RELEASE=SNAP\": RELEASE= takes one key"},
        {"HOLD=GRPH", "HOLD= takes one key"},
        {"SHIFT+HOLD=UP", "\"SHIFT+HOLD=UP\": not a key"},
    };
    for (const auto& [script, message] : scripts) {
        SCOPED_TRACE(script);
        try {
            parseKeyScript(script);
            // Not fatal, so the remaining scripts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const KeyScriptError& e) {
            // A substring match, so the message may say more than the table does.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
