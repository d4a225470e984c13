// The headless frontend playing key scripts into a small stand-in program whose poll loop
// reads the key groups in a configurable order, each twice per sense as the real program does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "pc98/pc98.h"
#include "support/fixture.h"
#include "textscreen/output.h"

using testing_support::MachineTest;

namespace {

struct Recorder {
    std::vector<int> order;              // groups read per pass
    bool waitAfterPageKey = false;       // after ROLL UP/DOWN: empty the key buffer, wait for a key
    bool browserOnReturn = false;        // RETURN opens a list that ESC or RETURN closes
    std::string actions;                 // "S" SHIFT, "C" CTRL, then group.bit, per action
    std::vector<uint64_t> actionMicros;  // machine time at each action
};
Recorder* recorder = nullptr;

uint8_t senseGroup(int group) {
    pc98::Regs r;
    r.ax = uint16_t(0x0400 | group);
    pc98::int18(r);
    const uint8_t first = r.ah();
    for (int i = 0; i < 64; ++i) pc98::out(0x5F, 0);
    r.ax = uint16_t(0x0400 | group);
    pc98::int18(r);
    return first | r.ah();
}

void endProgram(uint8_t status = 0) {
    pc98::Regs r;
    r.ax = uint16_t(0x4C00 | status);
    pc98::int21(r);
}

// A list like the log browser's: it closes on RETURN or ESC, then waits until both are up.
void browse() {
    int reads = 0;
    while (!(senseGroup(3) & 0x10) && !(senseGroup(0) & 1)) {
        if (const uint8_t page = senseGroup(6))
            recorder->actions += "b6." + std::to_string(page) + " ";
        if (++reads > 100000) endProgram(99);
    }
    recorder->actions += "closed ";
    while ((senseGroup(3) & 0x10) || (senseGroup(0) & 1))
        if (++reads > 100000) endProgram(99);
}

void standInProgram() {
    int count = 0;
    for (;;) {
        uint8_t state[16] = {};
        for (int group : recorder->order) state[group] = senseGroup(group);
        if (state[0] & 1) endProgram();
        for (int group : {3, 6, 7}) {
            const uint8_t bits = state[group];
            if (bits == 0 || (bits & (bits - 1)) != 0) continue;  // none, or two at once
            int bit = 0;
            while (!(bits >> bit & 1)) ++bit;
            recorder->actions += std::string(state[14] & 1 ? "S" : "") +
                                 (state[14] & 0x10 ? "C" : "") + std::to_string(group) + "." +
                                 std::to_string(bit) + " ";
            recorder->actionMicros.push_back(pc98::current().machineMicros());
            // Acting takes a while and reads no keys; the action count shows in cell 0.
            for (int i = 0; i < 5000; ++i) pc98::out(0x5F, 0);
            pc98::poke(pc98::map::kTextCodes, uint8_t('0' + ++count % 10));
            if (group == 3 && recorder->browserOnReturn) browse();
            if (group == 6 && recorder->waitAfterPageKey) {
                pc98::Regs r;
                r.ax = 0x0300;  // keyboard init: the key buffer is emptied
                pc98::int18(r);
                r.ax = 0x0700;  // wait for a key stroke
                pc98::int21(r);
            }
            break;
        }
    }
}

class PlayerTest : public MachineTest {
  protected:
    int play(const std::string& script, const std::string& prefix = "") {
        recorder = &rec;
        auto front =
            frontend::makeHeadless({frontend::parseKeyScript(script), prefix, 0, ReadCells});
        const int status = front->run(*machine, standInProgram);
        recorder = nullptr;
        return status;
    }
    Recorder rec;
};

// Whatever the order of the poll's reads, each key step is one action, with exactly the
// modifiers of its step seen in that action; the run ends by ESC.
TEST_F(PlayerTest, OneActionPerStepWithItsModifiersWhateverTheReadOrder) {
    const std::string script =
        "RIGHT SHIFT+RIGHT RIGHT CTRL+LEFT SHIFT+CTRL+UP HELP help RETURN ROLLUP INS "
        "CTRL+ROLLDOWN DOWN";
    const std::string expected = "7.4 S7.4 7.4 C7.3 SC7.2 7.7 7.7 3.4 6.6 7.0 C6.7 7.5 ";
    const std::vector<std::vector<int>> orders = {
        {14, 0, 3, 6, 7}, {7, 6, 3, 0, 14}, {0, 7, 14, 3, 6}, {3, 14, 7, 0, 6}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        rec = {};
        rec.order = order;
        EXPECT_EQ(play(script), 0);
        EXPECT_EQ(rec.actions, expected);
    }
}

// A program that waits for a stroke with an empty key buffer moves the script on at once;
// at the script's end it gets ESC.
TEST_F(PlayerTest, WaitingForAStrokeMovesTheScriptOn) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ROLLUP", "6.6 "},
        {"ROLLUP ROLLDOWN DOWN", "6.6 6.7 7.5 "},
        {"ROLLUP SNAP WAIT=5 SHIFT+HOME", "6.6 S7.6 "},
        {"", ""},
    };
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(script);
        rec = {};
        rec.order = {14, 0, 3, 6, 7};
        rec.waitAfterPageKey = true;
        EXPECT_EQ(play(script, (folder / "w").string()), 0);
        EXPECT_EQ(rec.actions, expected);
    }
}

// A key whose group the poll does not read gives no action and does not hold up the script.
// It is not stroked at all, so it does not come up later where its group is read.
TEST_F(PlayerTest, AKeyThePollDoesNotReadIsPassedOver) {
    rec.order = {14, 0, 3, 7};
    rec.browserOnReturn = true;
    EXPECT_EQ(play("ROLLUP SHIFT+RIGHT ROLLDOWN LEFT RETURN ROLLDOWN RETURN"), 0);
    EXPECT_EQ(rec.actions, "S7.4 7.3 3.4 b6.128 closed ");
}

// The ESC presses that end a run come one at a time, so a list that waits for ESC to come up
// after closing lets the run end.
TEST_F(PlayerTest, EscAfterTheScriptClosesAListAndThenEndsTheRun) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"RETURN", "3.4 closed "},
        {"RETURN RETURN DOWN RETURN", "3.4 closed 7.5 3.4 closed "},
    };
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(script);
        rec = {};
        rec.order = {14, 0, 3, 6, 7};
        rec.browserOnReturn = true;
        EXPECT_EQ(play(script), 0);
        EXPECT_EQ(rec.actions, expected);
    }
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// SNAP writes PREFIX-N.* after the steps before it have been acted on; the last screen goes
// to PREFIX.*; WAIT moves machine time on.
TEST_F(PlayerTest, SnapsNumberedInOrderAfterTheStepsBeforeThem) {
    rec.order = {14, 0, 3, 6, 7};
    const std::string prefix = (folder / "shot").string();
    ASSERT_EQ(play("RIGHT SNAP LEFT WAIT=1500 LEFT SNAP", prefix), 0);
    EXPECT_EQ(rec.actions, "7.4 7.3 7.3 ");
    ASSERT_EQ(rec.actionMicros.size(), 3u);
    EXPECT_GE(rec.actionMicros[2] - rec.actionMicros[1], 1'500'000u);
    const std::vector<std::pair<std::string, char>> shots = {{"-1", '1'}, {"-2", '3'}, {"", '3'}};
    for (const auto& [suffix, count] : shots) {
        SCOPED_TRACE(suffix);
        const std::string vram = fileBytes(prefix + suffix + ".vram");
        ASSERT_EQ(vram.size(), 8000u);
        EXPECT_EQ(vram[0], count);
        EXPECT_EQ(fileBytes(prefix + suffix + ".gvram").size(), 128000u);
        EXPECT_TRUE(std::filesystem::exists(prefix + suffix + ".png"));
    }
    EXPECT_FALSE(std::filesystem::exists(prefix + "-3.vram"));
}

TEST_F(PlayerTest, UnwritableScreenFilesAreAnError) {
    rec.order = {0};
    EXPECT_THROW(play("", (folder / "no" / "such" / "x").string()), frontend::FrontendError);
}

// Held keys: what each script does to a poll that acts on one key of a group alone.
TEST_F(PlayerTest, HeldKeysRepeatAndReadBesideTheStrokes) {
    auto times = [](int n, const std::string& action) {
        std::string out;
        for (int i = 0; i < n; ++i) out += action;
        return out;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"HOLD=RIGHT WAIT=1000 RELEASE=RIGHT", times(14, "7.4 ")},
        {"HOLD=RIGHT WAIT=499 RELEASE=RIGHT", "7.4 "},
        {"HOLD=RIGHT WAIT=500 RELEASE=RIGHT", "7.4 7.4 "},
        {"HOLD=RIGHT WAIT=250 WAIT=290 RELEASE=RIGHT WAIT=1000", "7.4 7.4 7.4 "},
        {"HOLD=RIGHT WAIT=600 HOLD=LEFT WAIT=100 RELEASE=LEFT RELEASE=RIGHT", "7.4 7.4 7.4 7.4 "},
        {"HOLD=UP LEFT RELEASE=UP LEFT", "7.2 7.3 "},
        {"HOLD=SHIFT RIGHT HOLD=CTRL LEFT RELEASE=SHIFT RIGHT RELEASE=CTRL UP",
         "S7.4 SC7.3 C7.4 7.2 "},
        {"SHIFT+RIGHT HOLD=CTRL SHIFT+LEFT", "S7.4 SC7.3 "},
        {"HOLD=ESC WAIT=2000 RELEASE=ESC", ""},
        {"HOLD=HELP HOLD=HELP RELEASE=HELP RELEASE=HELP HELP", "7.7 7.7 "},
        // A hold after a release waits its own 500 ms for its first repeat.
        {"HOLD=RIGHT WAIT=300 RELEASE=RIGHT HOLD=RIGHT WAIT=300 RELEASE=RIGHT", "7.4 7.4 "},
    };
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(script);
        machine->releaseKeys();  // a run that ended with ESC held left it so
        machine->dropStrokes();
        rec = {};
        rec.order = {14, 0, 3, 6, 7};
        rec.browserOnReturn = true;
        EXPECT_EQ(play(script), 0);
        EXPECT_EQ(rec.actions, expected);
    }
}

// A held key's repeats fall due at 500 ms of machine time after its press, then every
// 40 ms; the program's own work counts towards them.
TEST_F(PlayerTest, RepeatsComeAtTheTypematicTimes) {
    rec.order = {14, 0, 3, 6, 7};
    ASSERT_EQ(play("HOLD=DOWN WAIT=700 RELEASE=DOWN"), 0);
    ASSERT_EQ(rec.actionMicros.size(), 7u);
    const uint64_t press = rec.actionMicros[0];
    for (size_t i = 1; i < rec.actionMicros.size(); ++i) {
        SCOPED_TRACE(i);
        const uint64_t due = 500'000 + 40'000 * (i - 1);
        EXPECT_GE(rec.actionMicros[i] - press, due);
        EXPECT_LT(rec.actionMicros[i] - press, due + 10'000);
    }
}

// A WAIT moves the DOS clock on where it runs; where it stands still, it stays.
TEST_F(PlayerTest, WaitMovesARunningClockOn) {
    rec.order = {14, 0};
    for (bool runs : {true, false}) {
        SCOPED_TRACE(runs);
        machine->setClock({1995, 3, 15, 10, 30, 0, 0}, runs);
        EXPECT_EQ(play("WAIT=3600000"), 0);
        const pc98::DateTime now = machine->now();
        EXPECT_EQ(now.hour, runs ? 11 : 10);
        EXPECT_EQ(now.minute, 30);
    }
}

// With a HOLD left in place, the run still ends as ESC ends it: the script lets go first.
TEST_F(PlayerTest, KeysStillHeldAtTheEndAreLetGo) {
    rec.order = {14, 0, 3, 6, 7};
    rec.browserOnReturn = true;
    EXPECT_EQ(play("RETURN HOLD=RETURN"), 0);
    EXPECT_EQ(rec.actions, "3.4 closed ");
    EXPECT_FALSE(machine->held({3, 4}));
}

}  // namespace
