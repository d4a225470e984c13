// The pace and keys that the window and the terminal share, on a stand-in frontend whose
// input comes from the test and whose waits do not sleep.
#include "frontend/interactive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "pc98/pc98.h"
#include "standin_poll.h"
#include "support/fixture.h"

using standin::endProgram;
using standin::senseGroup;
using testing_support::MachineTest;

namespace {

class StandIn : public frontend::Interactive {
  public:
    using Interactive::endAsEsc;
    using Interactive::Interactive;
    int opens = 0, closes = 0, sleeps = 0, presents = 0;
    std::function<void(StandIn&, pc98::Machine&, int wait)> input;  // called at each wait

  protected:
    void open(pc98::Machine&) override { ++opens; }
    void close() override { ++closes; }
    // Every wait for the tick counts, however short: on a busy machine it may be past already.
    void wait(pc98::Machine& machine, Clock::duration) override {
        ++sleeps;
        if (input) input(*this, machine, waits_++);
    }
    void present(pc98::Machine&, bool) override { ++presents; }

  private:
    int waits_ = 0;
};

struct Program {
    int passes = 0;          // poll passes made
    int lastPass = 300;      // the program ends itself after this many
    int escsToEnd = 1;       // ESC strokes it takes to end (2: a list open first)
    std::string actions;     // "S" SHIFT, "C" CTRL, then group.bit, per key acted on
    bool waitFirst = false;  // waits for a key stroke (DOS 07h) before polling
    int startGroup = -1;     // a group read once before polling, as a start-up may
    int loopFrom = 0;        // from this pass on, polls only group 6, as a list's own loop
    bool slowMoves = false;  // each move takes a while and shows on the screen
    int moves = 0;           // keys acted on
};
Program* program = nullptr;

// Polls ESC, the cursor group and the modifiers; writes its "clock" every pass (the same
// bytes, so the screen changes only when the pass count crosses a hundred).
void standInProgram() {
    if (program->waitFirst) {
        pc98::Regs r;
        r.ax = 0x0700;
        pc98::int21(r);
        program->actions += "key ";
    }
    if (program->startGroup >= 0) senseGroup(program->startGroup);
    int escs = 0;
    for (;;) {
        if (++program->passes > program->lastPass) endProgram();
        if (program->loopFrom && program->passes >= program->loopFrom) {
            senseGroup(6);
            continue;
        }
        pc98::poke(pc98::map::kTextCodes, uint8_t('0' + program->passes / 100 % 10));
        const uint8_t esc = senseGroup(0), cursor = senseGroup(7), mods = senseGroup(14);
        if (esc & 1) {
            if (++escs == program->escsToEnd) endProgram();
            while (senseGroup(0) & 1) {
            }
        }
        for (int bit = 0; bit < 8; ++bit) {
            if (!(cursor >> bit & 1)) continue;
            program->actions += std::string(mods & 1 ? "S" : "") + (mods & 0x10 ? "C" : "") + "7." +
                                std::to_string(bit) + " ";
            ++program->moves;
            if (program->slowMoves) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                pc98::poke(0xA0002, uint8_t(program->moves));
            }
        }
    }
}

class InteractiveTest : public MachineTest {
  protected:
    int run(StandIn& frontend) {
        program = &prog;
        const int status = frontend.run(*machine, standInProgram);
        program = nullptr;
        return status;
    }
    Program prog;
};

// One sleep a poll pass, however many key reads the pass makes; the screen is shown when
// it really changed, not at every write of the same bytes.
TEST_F(InteractiveTest, SleepsOncePerPassAndShowsOnlyRealChanges) {
    StandIn frontend(frontend::Settings{});
    EXPECT_EQ(run(frontend), 0);
    EXPECT_EQ(frontend.opens, 1);
    EXPECT_EQ(frontend.closes, 1);
    EXPECT_GE(frontend.sleeps, prog.lastPass - 2);
    EXPECT_LE(frontend.sleeps, prog.lastPass + 1);
    // First show, then the pass count's digit at 100, 200 and 300.
    EXPECT_GE(frontend.presents, 3);
    EXPECT_LE(frontend.presents, 4);
}

// Passes are found again when the program stops reading the group a pass began with: a
// group read once at start-up, or a loop of its own that reads other groups.
TEST_F(InteractiveTest, PassesGoOnWhenTheProgramReadsOtherGroups) {
    struct Case {
        int startGroup, loopFrom;
    };
    for (const Case c : {Case{3, 0}, Case{-1, 100}, Case{3, 100}}) {
        prog = Program{};
        prog.startGroup = c.startGroup;
        prog.loopFrom = c.loopFrom;
        StandIn frontend(frontend::Settings{});
        int sleepsAtLoop = -1;
        frontend.input = [&](StandIn& f, pc98::Machine&, int) {
            if (prog.passes < prog.loopFrom) sleepsAtLoop = f.sleeps;
        };
        EXPECT_EQ(run(frontend), 0);
        EXPECT_GE(frontend.sleeps - std::max(sleepsAtLoop, 0), (prog.lastPass - prog.loopFrom) / 2)
            << "start group " << c.startGroup << ", loop from pass " << c.loopFrom;
    }
}

// A program that ends before it reads a key or touches the screen shows nothing.
TEST_F(InteractiveTest, NothingOpensForAProgramThatOnlyEnds) {
    prog.lastPass = 0;
    StandIn frontend(frontend::Settings{});
    program = &prog;
    EXPECT_EQ(frontend.run(*machine, [] { endProgram(); }), 0);
    program = nullptr;
    EXPECT_EQ(frontend.opens, 0);
    EXPECT_EQ(frontend.closes, 1);
}

// Keys are acted on one at a time, in order, each with the modifiers of its own event,
// however many are typed ahead while the program is busy.
TEST_F(InteractiveTest, KeysTypedAheadComeInOrderWithTheirModifiers) {
    prog.lastPass = 100000;
    StandIn frontend(frontend::Settings{});
    frontend.input = [](StandIn& f, pc98::Machine& m, int wait) {
        namespace keys = frontend::keys;
        if (wait == 1) m.keyboard().stroke(keys::kRight, 0);
        if (wait == 5) {
            m.keyboard().stroke(keys::kLeft, 0x01);
            m.keyboard().stroke(keys::kUp, 0x10);
            m.keyboard().stroke(keys::kDown, 0x11);
            m.keyboard().stroke(keys::kHomeClr, 0);
            m.keyboard().stroke(keys::kRight, 0);
        }
        if (wait == 60) f.endAsEsc();
    };
    EXPECT_EQ(run(frontend), 0);
    EXPECT_EQ(prog.actions, "7.4 S7.3 C7.2 SC7.5 7.6 7.4 ");
}

// A paste of 10,000 keys is played through, every key one move, and the screen is shown
// while it plays.
TEST_F(InteractiveTest, ALongBurstIsPlayedThroughWithTheScreenShown) {
    constexpr int kKeys = 10000;
    prog.lastPass = 1000000;
    prog.slowMoves = true;
    StandIn frontend(frontend::Settings{});
    int presentsBefore = -1, presentsAfter = -1;
    frontend.input = [&](StandIn& f, pc98::Machine& m, int wait) {
        if (wait == 1) {
            for (int i = 0; i < kKeys; ++i) m.keyboard().stroke(frontend::keys::kRight, 0);
            presentsBefore = f.presents;
        } else if (wait > 1 && !m.keyboard().strokes().pending() && presentsAfter < 0) {
            presentsAfter = f.presents;
            f.endAsEsc();
        }
    };
    EXPECT_EQ(run(frontend), 0);
    EXPECT_EQ(prog.moves, kKeys);
    EXPECT_GE(presentsAfter - presentsBefore, 5);
}

// Ending as ESC does presses ESC again until the program has ended, a list open or not.
TEST_F(InteractiveTest, EndingPressesEscUntilTheProgramEnds) {
    prog.lastPass = 100000;
    prog.escsToEnd = 2;
    StandIn frontend(frontend::Settings{});
    frontend.input = [](StandIn& f, pc98::Machine&, int wait) {
        if (wait == 3) f.endAsEsc();
    };
    EXPECT_EQ(run(frontend), 0);
    EXPECT_LT(prog.passes, 1000);
}

// A program waiting for a stroke gets the key that comes during the wait.
TEST_F(InteractiveTest, AWaitForAStrokeTakesTheKeyThatComes) {
    prog.waitFirst = true;
    prog.lastPass = 5;
    StandIn frontend(frontend::Settings{});
    frontend.input = [](StandIn&, pc98::Machine& m, int wait) {
        if (wait == 2) m.keyboard().stroke(frontend::keys::kReturn);
    };
    EXPECT_EQ(run(frontend), 0);
    EXPECT_EQ(prog.actions.substr(0, 4), "key ");
    EXPECT_EQ(frontend.opens, 1);
}

}  // namespace
