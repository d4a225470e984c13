// The main loop driven pass by pass: keys pressed together, HOME within the tallied month,
// and ESC held with RETURN.
#include "driver/mainloop.h"

#include <functional>
#include <string>
#include <vector>

#include "accesslog/fixture.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "textscreen/output.h"

namespace {

constexpr int kModifierGroup = 14;  // read first on every pass of the poll
constexpr int kShiftBit = 0, kCtrlBit = 4;
const pc98::Key kEsc{0, 0}, kReturn{3, 4}, kIns{7, 0}, kDel{7, 1}, kUp{7, 2}, kLeft{7, 3},
    kRight{7, 4}, kDown{7, 5}, kHome{7, 6}, kHelp{7, 7};

// Runs one step at the start of each poll pass, once the keys of the pass before have been
// reported, and ESC after the last step.
class PassHost : public pc98::Host {
  public:
    using Step = std::function<void(pc98::Machine&)>;
    explicit PassHost(std::vector<Step> steps) : steps_(std::move(steps)) {}

    void keyStateRead(pc98::Machine& m, int group) override {
        if (group == keys::kGroupRoll) browserOpened = true;
        if (group != kModifierGroup || m.strokePending()) return;
        if (++passes_ > 10000) throw pc98::ProgramEnd{-1};  // the loop would not end
        if (next_ < steps_.size()) {
            steps_[next_++](m);
        } else {
            m.stroke(kEsc);
        }
    }
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{-2}; }
    void runCommand(const std::string&) override {}

    bool browserOpened = false;  // the log browser read its page keys

  private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    int passes_ = 0;
};

class MainLoopTest : public accesslog_test::AccessLogTest {
  protected:
    void SetUp() override {
        AccessLogTest::SetUp();
        machine->setCommandTail("");
        machine->setClock({2026, 12, 21, 10, 30, 0, 0}, false);
        writeFile("QOB.LOG",
                  "26/12/21     09:41:05 00:18:32      240   SAMPLE-NET[00-0000-0000]\r\n"
                  "26/12/20     23:30:00 00:05:00       10   ABC[03-1234-5678]\r\n");
    }
    // Runs the program to its end; its exit status.
    int run(PassHost& host) {
        machine->setHost(&host);
        int status = -3;
        try {
            ZuvelMain();
        } catch (const pc98::ProgramEnd& end) {
            status = end.status;
        }
        machine->setHost(nullptr);
        return status;
    }
    static PassHost::Step Stroke(std::vector<pc98::Key> keys) {
        return [keys](pc98::Machine& m) {
            for (pc98::Key k : keys) m.stroke(k);
        };
    }
    // Keys down together: all but the last held, the last stroked beside them.
    static PassHost::Step Chord(std::vector<pc98::Key> keys) {
        return [keys](pc98::Machine& m) {
            for (size_t i = 0; i + 1 < keys.size(); ++i) m.setHeld(keys[i], true);
            m.stroke(keys.back());
        };
    }
};

TEST_F(MainLoopTest, TwoKeysOfTheCursorGroupAtOnceDoNothing) {
    const std::vector<std::vector<pc98::Key>> chords = {
        {kUp, kLeft},  {kLeft, kRight}, {kUp, kDown}, {kHome, kHelp},
        {kLeft, kIns}, {kHelp, kDel},   {kIns},       {kDel},
    };
    std::vector<std::string> dates;
    std::vector<int16_t> panels;
    auto look = [&](pc98::Machine& m) {
        m.releaseKeys();
        dates.push_back(SelectedDate);
        panels.push_back(AltGraphs);
    };
    std::vector<PassHost::Step> steps;
    for (const auto& chord : chords) {
        steps.push_back(Chord(chord));
        steps.push_back(look);
    }
    steps.push_back(Stroke({kLeft}));  // alone, the key moves the date
    steps.push_back(look);
    PassHost host(steps);
    EXPECT_EQ(run(host), 0);
    std::vector<std::string> expected(chords.size(), "2026-12-21");
    expected.push_back("2026-12-20");
    EXPECT_EQ(dates, expected);
    EXPECT_EQ(panels, std::vector<int16_t>(chords.size() + 1, 0));
}

TEST_F(MainLoopTest, HomeWithinTheTalliedMonthReadsTheLogNoMore) {
    // After the first moves the log loses its calls: only a new tally would see that.
    std::vector<int16_t> calls;
    std::vector<std::string> dates;
    auto look = [&](pc98::Machine&) {
        calls.push_back(BandDayCalls[0][0]);
        dates.push_back(SelectedDate);
    };
    auto emptyLog = [&](pc98::Machine&) { writeFile("QOB.LOG", ""); };
    PassHost host({Stroke({kLeft}), emptyLog, look, Stroke({kHome}), look, Stroke({kUp}), look,
                   Stroke({kHome}), look});
    EXPECT_EQ(run(host), 0);
    EXPECT_EQ(dates,
              (std::vector<std::string>{"2026-12-20", "2026-12-21", "2026-11-21", "2026-12-21"}));
    EXPECT_EQ(calls, (std::vector<int16_t>{2, 2, 0, 0}));
}

TEST_F(MainLoopTest, MovesBeforeTheCalendarsFirstDayKeepTheDate) {
    // The DOS clock starts in 1980: the first day of 1868 is put in place by hand, and HELP
    // redraws and takes it apart for the moves.
    std::vector<std::string> dates;
    auto look = [&](pc98::Machine& m) {
        m.setModifier(kShiftBit, false);
        m.setModifier(kCtrlBit, false);
        dates.push_back(SelectedDate);
    };
    auto held = [](std::vector<int> modifiers, pc98::Key key) {
        return [=](pc98::Machine& m) {
            for (int bit : modifiers) m.setModifier(bit, true);
            m.stroke(key);
        };
    };
    PassHost host({[](pc98::Machine& m) {
                       SelectedDate = "1868-01-01";
                       m.stroke(kHelp);
                   },
                   look, held({}, kLeft), look, held({}, kUp), look, held({kShiftBit}, kLeft), look,
                   held({kShiftBit, kCtrlBit}, kLeft), look, held({}, kRight), look});
    EXPECT_EQ(run(host), 0);
    EXPECT_EQ(dates, (std::vector<std::string>{"1868-01-01", "1868-01-01", "1868-01-01",
                                               "1868-01-01", "1868-01-01", "1868-01-02"}));
}

TEST_F(MainLoopTest, ClockAndHourMarkerFollowTheTimeOfDay) {
    // Columns 6..29 of row 11: hours 8..23, then 0..7.
    std::vector<std::string> clocks;
    std::vector<std::vector<AttributeCode>> axes;
    auto look = [&](pc98::Machine&) {
        clocks.push_back(ReadCells(14, 2, 8));
        std::vector<AttributeCode> axis;
        for (int16_t column = 6; column <= 29; ++column)
            axis.push_back(CellAttributeCode(column, 11));
        axes.push_back(axis);
    };
    auto later = [](uint64_t ms) { return [ms](pc98::Machine& m) { m.moveClock(ms); }; };
    // From 10:30 to 10:59:59.49, 10:59:59.50, 23:59:59.50 and on into the next day.
    PassHost host({look, later(1799490), look, later(10), look, later(46800000), look, later(500),
                   look, later(8 * 3600000), look});
    EXPECT_EQ(run(host), 0);
    EXPECT_EQ(clocks, (std::vector<std::string>{"10:30.00", "10:59.59", "11:00.00", "24:00.00",
                                                "00:00.00", "08:00.00"}));
    const std::vector<int16_t> marked = {8, 8, 9, 22, 22, 6};
    ASSERT_EQ(axes.size(), marked.size());
    for (size_t i = 0; i < marked.size(); ++i) {
        std::vector<AttributeCode> expected(24, 4000);
        expected[size_t(marked[i] - 6)] = 2002;
        EXPECT_EQ(axes[i], expected) << clocks[i];
    }
}

TEST_F(MainLoopTest, EscHeldWithReturnEndsTheProgram) {
    PassHost host({Chord({kReturn, kEsc})});
    EXPECT_EQ(run(host), 0);
    EXPECT_FALSE(host.browserOpened);
    EXPECT_EQ(pc98::peek(0x0500) & 0x20, 0);  // the keyboard flag of the start-up is cleared
}

}  // namespace
