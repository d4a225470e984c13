// The whole program on a log that vanishes, shrinks, grows or turns into a folder while it
// runs and the user moves through the months: each month shows what the log holds when it is
// tallied, the title row stays, ESC still ends the program, and the program never writes
// the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "accesslog/fixture.h"
#include "accesslog/logs.h"
#include "driver/mainloop.h"
#include "frontend/frontend.h"
#include "frontend/keyscript.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "textscreen/glyphs.h"
#include "textscreen/output.h"

namespace {

using test_logs::Call;

// The program ran on after its script had ended with ESC, or waited for a stroke after it.
struct DidNotEnd {};

// Plays a key script and runs the action of each SNAP step (1, 2, ...) while the program
// polls between two strokes: the moment a user could find the log changed.
class ScriptHost : public frontend::Frontend {
  public:
    ScriptHost(const std::string& script, std::function<void(int)> atSnap)
        : player_(frontend::parseKeyScript(script),
                  [atSnap](pc98::Machine&, int number) { atSnap(number); }) {}

    void keyStateRead(pc98::Machine& machine, int group) override {
        player_.keyStateRead(machine, group);
        if (!player_.finished()) {
            readsAfterScript_ = 0;
        } else if (++readsAfterScript_ > kReadsAfterScript) {
            throw DidNotEnd{};
        }
    }
    void needStroke(pc98::Machine& machine) override {
        if (!player_.needStroke(machine)) throw DidNotEnd{};
    }
    void console(const std::string&) override {}
    void runCommand(const std::string&) override {}

  private:
    static constexpr int kReadsAfterScript = 100000;
    frontend::KeyPlayer player_;
    int readsAfterScript_ = 0;  // key-state reads since the script's last step
};

// `count` calls of one month, from its first day on, three a day at 20:00, 21:00, 22:00.
std::string MonthOfCalls(int month, int count, const std::string& net) {
    std::string log;
    for (int i = 0; i < count; ++i) {
        Call c;
        c.month = month;
        c.day = 1 + i / 3 % 28;
        c.hour = 20 + i % 3;
        c.minute = i / 84 % 60;
        c.seconds = 120;
        c.yen = 10;
        c.net = net;
        log += test_logs::Line(c);
    }
    return log;
}

class ChangingLogTest : public accesslog_test::AccessLogTest {
  protected:
    void SetUp() override {
        AccessLogTest::SetUp();
        ResetUserGlyphs();
        machine->setClock({1995, 3, 7, 21, 30, 0, 0}, false);
        machine->setCommandTail("");
        // Three months of 1000 calls each: past the 64 KB window, so that a month is looked
        // for near where the last one began.
        january = MonthOfCalls(1, 1000, "HOSHINO-NET");
        february = MonthOfCalls(2, 1000, "KAWASEMI BBS");
        march = MonthOfCalls(3, 1000, "MIDORI-NET");
        setLog(january + february + march);
    }

    void setLog(const std::string& bytes) {
        log = bytes;
        writeFile("QOB.LOG", bytes);
    }

    // Runs the program with this script; at SNAP n, first notes the month's calls and the
    // title row as the program shows them, then runs actions[n] if there is one.
    int run(const std::string& script, const std::map<int, std::function<void()>>& actions) {
        ScriptHost host(script, [&](int n) {
            calls[n] = BandDayCalls[0][0];
            titles[n] = pc98::utf8(ReadCells(0, 0, 80));
            months[n] = SelectedDate.substr(0, 7);
            if (auto a = actions.find(n); a != actions.end()) a->second();
        });
        try {
            return host.run(*machine, ZuvelMain);
        } catch (const DidNotEnd&) {
            ADD_FAILURE() << "the program did not end with the script's last ESC";
            return -1;
        }
    }

    void expectTitleAtEverySnap() {
        for (const auto& [n, title] : titles)
            EXPECT_EQ(title.rfind("  ZUVEL  Ver1.0", 0), 0u) << "SNAP " << n << ": " << title;
    }

    // What the log file holds now; "(none)" when it is not a file.
    std::string logNow() const {
        auto path = folder / "QOB.LOG";
        if (!std::filesystem::is_regular_file(path)) return "(none)";
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string january, february, march;
    std::string log;  // what the test last wrote as the log
    std::map<int, int> calls;
    std::map<int, std::string> titles, months;
};

TEST_F(ChangingLogTest, VanishedLogShowsEmptyMonthsAndHomeStillWorks) {
    const int status = run("SNAP UP SNAP DOWN SNAP HOME SNAP ESC",
                           {{1, [&] { std::filesystem::remove(folder / "QOB.LOG"); }}});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(calls[1], 1000);
    EXPECT_EQ(months[2], "1995-02");
    EXPECT_EQ(calls[2], 0);
    EXPECT_EQ(calls[3], 0);
    EXPECT_EQ(months[4], "1995-03");
    expectTitleAtEverySnap();
    EXPECT_EQ(logNow(), "(none)");
}

TEST_F(ChangingLogTest, ShrunkLogKeepsTheMonthsItStillHolds) {
    // Cut in the middle of a March record, then before all of March.
    const std::string cut = january + february + march.substr(0, 100);
    const int status = run("SNAP UP SNAP DOWN SNAP UP SNAP DOWN SNAP ESC",
                           {{1, [&] { setLog(cut); }}, {3, [&] { setLog(january + february); }}});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(calls[1], 1000);
    EXPECT_EQ(calls[2], 1000) << "February, whole in the shorter log";
    EXPECT_EQ(calls[3], 2) << "March: the one whole record and the cut one";
    EXPECT_EQ(calls[4], 1000);
    EXPECT_EQ(calls[5], 0) << "March after it was cut away";
    expectTitleAtEverySnap();
    EXPECT_EQ(logNow(), log);
}

TEST_F(ChangingLogTest, GrownLogShowsTheNewCallsOfEveryMonthTallied) {
    const std::string moreMarch = MonthOfCalls(3, 30, "MIDORI-NET");
    const std::string april = MonthOfCalls(4, 200, "TSUBAME PC");
    const int status =
        run("SNAP DOWN SNAP UP SNAP UP SNAP ESC",
            {{1, [&] { setLog(january + february + march + moreMarch + april); }},
             {3, [&] { setLog(january + february + march + moreMarch + april + april); }}});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(calls[1], 1000);
    EXPECT_EQ(months[2], "1995-04");
    EXPECT_EQ(calls[2], 200);
    EXPECT_EQ(calls[3], 1030) << "March with the calls added after start-up";
    EXPECT_EQ(calls[4], 1000) << "February, before the growth";
    expectTitleAtEverySnap();
    EXPECT_EQ(logNow(), log);
}

TEST_F(ChangingLogTest, FolderInPlaceOfTheLogShowsEmptyMonths) {
    const int status = run("SNAP UP SNAP RETURN ESC HOME SNAP ESC",
                           {{1, [&] {
                                 std::filesystem::remove(folder / "QOB.LOG");
                                 std::filesystem::create_directory(folder / "QOB.LOG");
                             }}});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(calls[2], 0);
    EXPECT_EQ(months[3], "1995-03") << "the browser opened and closed, HOME came back";
    EXPECT_EQ(calls[3], 0);
    expectTitleAtEverySnap();
    EXPECT_TRUE(std::filesystem::is_directory(folder / "QOB.LOG"));
}

}  // namespace
