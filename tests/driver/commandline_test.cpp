// The first stage of start-up: usage text, settings from the options, the log and its drive.
#include <gtest/gtest.h>

#include "driver/startup.h"
#include "pc98/machine.h"
#include "state/state.h"
#include "support/fixture.h"

namespace {

// Runs ReadCommandLine against a host that gathers console text and turns a wait for a key into a
// program end. The tests pass a command tail through run, which hands back the exit status, then
// compare that status, the gathered output and the global settings the stage left behind. Those
// globals outlive a test, so SetUp and TearDown both reset them.
class ConsoleHost : public pc98::Host {
  public:
    // The tests expect the statuses -1, 0 and 1, so a stage that waits for a key shows up as 99
    // and fails the check.
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{99}; }
    void console(const std::string& utf8) override { output += utf8; }
    std::string output;
};

class CommandLineTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine->setHost(&host);
        ResetProgramState();
        // 17 characters and CR LF make the 19 bytes that LogSizeAndFreeSpace expects. A tail that
        // names no log needs this file, as a missing log ends the stage with status 1.
        writeFile("QOB.LOG", "95-03-07 log line\r\n");
    }
    void TearDown() override {
        ResetProgramState();
        MachineTest::TearDown();
    }
    // Runs the stage with this command tail; the exit status, or -1 when it went on.
    int run(const std::string& tail) {
        machine->setCommandTail(tail);
        // console appends, so text from an earlier run would otherwise stand before this run's
        // message.
        host.output.clear();
        try {
            ReadCommandLine();
        } catch (const pc98::ProgramEnd& end) {
            return end.status;
        }
        return -1;
    }
    ConsoleHost host;
};

const char* const kUsage =
    "\n"
    "ＺＵＶＥＬ  Ver1.0  マルチグラフ料金計算\n"
    "\n"
    "A>ZUVEL [オプション] [ファイル名]\n"
    "\n"
    "/Tzz     消 費 税\n"
    "/Bzzzzz  基本料金\n"
    "/Mzzzzz  月間目標\n"
    "/F       本体のフォントを使用\n"
    "\n"
    "X:QOB.LOG    例  A:\\XJ\\QOB.LOG\n"
    "\n";

// A ? outside quotes asks for the usage text wherever it stands, as in "x?y", but h must be the
// whole tail: "-hx" and "-h -h" go on. "hx" is not taken for a log name either, or the missing
// file would end the run with 1.
TEST_F(CommandLineTest, UsageRequests) {
    struct Case {
        const char* tail;
        bool usage;
    } cases[] = {{"?", true},       {"/h", true},    {"-h", true},      {"h", true},
                 {"  -H", true},    {"/HELP", true}, {"/m100 ?", true}, {"x?y", true},
                 {"-hx", false},    {"hx", false},   {"-h -h", false},  {"\"?\"", false},
                 {"\"/H\"", false}, {"", false}};
    for (const Case& c : cases) {
        int status = run(c.tail);
        if (c.usage) {
            EXPECT_EQ(status, 0) << c.tail;
            EXPECT_EQ(host.output, kUsage) << c.tail;
        } else {
            EXPECT_EQ(status, -1) << c.tail;
            EXPECT_EQ(host.output, "") << c.tail;
        }
    }
}

TEST_F(CommandLineTest, OptionsAndLogName) {
    writeFile("xj/qob.log", "x");
    writeFile("LOGS/qob.LOG", "xy");
    // "/M" without a number gives 0, not the default 10000. "/M1234567" keeps six digits, and
    // "/T65546" wraps at 16 bits: 65546 - 65536 = 10. Options may follow each other without a
    // blank, but a slash right after a log name stays in the name and is read as an option as
    // well.
    struct Case {
        const char* tail;
        int32_t target, basic;
        int16_t tax, font;
        const char* logName;
    } cases[] = {
        {"", 10000, 5000, 3, 0, "QOB.LOG"},
        {"/m20000 /t5 c:\\xj\\qob.log", 20000, 5000, 5, 0, "C:\\XJ\\QOB.LOG"},
        {"/M", 0, 5000, 3, 0, "QOB.LOG"},
        {"/M 8000", 8000, 5000, 3, 0, "QOB.LOG"},
        {"/M1234567", 123456, 5000, 3, 0, "QOB.LOG"},
        {"/B2500 /F", 10000, 2500, 3, -1, "QOB.LOG"},
        {"/f/b-30", 10000, -30, 3, -1, "QOB.LOG"},
        {"/T65546", 10000, 5000, 10, 0, "QOB.LOG"},
        {"\"/M5\" /T8", 10000, 5000, 8, 0, "QOB.LOG"},
        {"C:\\LOGS\\QOB.LOG/M5000", 5000, 5000, 3, 0, "C:\\LOGS\\QOB.LOG/M5000"},
        {"c:\\logs\\qob.log /b100", 10000, 100, 3, 0, "C:\\LOGS\\QOB.LOG"},
    };
    for (const Case& c : cases) {
        // Without this a row could pass on values left by the row before it.
        ResetProgramState();
        int status = run(c.tail);
        if (std::string(c.logName).find("/M5000") != std::string::npos) {
            // That name does not exist: the options are set all the same.
            EXPECT_EQ(status, 1) << c.tail;
        } else {
            EXPECT_EQ(status, -1) << c.tail << ": " << host.output;
        }
        EXPECT_EQ(MonthlyTarget, c.target) << c.tail;
        EXPECT_EQ(BasicCharge, c.basic) << c.tail;
        EXPECT_EQ(TaxRate, c.tax) << c.tail;
        EXPECT_EQ(UseMachineFont, c.font) << c.tail;
        EXPECT_EQ(LogFileName, c.logName) << c.tail;
        EXPECT_EQ(CommandLineLogName(), c.logName) << c.tail;  // read again, without the stage
    }
}

TEST_F(CommandLineTest, LogSizeAndFreeSpace) {
    writeFile("LOGS/QOB.LOG", std::string(4321, 'x'));
    ASSERT_EQ(run("c:\\logs\\qob.log"), -1) << host.output;
    EXPECT_EQ(LogFileSize, 4321);
    EXPECT_GT(DriveFreeBytes, 0);
    // The state is not reset after the first run, so this also shows that an empty tail goes back
    // to QOB.LOG.
    ASSERT_EQ(run(""), -1) << host.output;
    EXPECT_EQ(LogFileSize, 19);
}

// An empty log gets the same message as a missing one. The name is printed in upper case, and even
// a lone colon counts as a name.
TEST_F(CommandLineTest, MissingOrEmptyLogEndsWithStatusOne) {
    writeFile("EMPTY.LOG", "");
    struct Case {
        const char* tail;
        const char* message;
    } cases[] = {
        {"C:NOSUCH.LOG", "C:NOSUCH.LOGファイルが見つかりません\n"},
        {"c:empty.log", "C:EMPTY.LOGファイルが見つかりません\n"},
        {"/m5 a:\\xj\\qob.log", "A:\\XJ\\QOB.LOGファイルが見つかりません\n"},
        {":\\QOB.LOG", ":\\QOB.LOGファイルが見つかりません\n"},
        {":", ":ファイルが見つかりません\n"},
    };
    for (const Case& c : cases) {
        const uint64_t display = machine->displayGeneration();
        EXPECT_EQ(run(c.tail), 1) << c.tail;
        EXPECT_EQ(host.output, c.message) << c.tail;
        EXPECT_EQ(machine->displayGeneration(), display) << c.tail;  // the display is untouched
    }
}

// The literal is split after \x83 because a hex escape takes in all hex digits that follow, and a
// and b are such digits. Upper-casing the second byte would make 83h 41h, a different character.
TEST_F(CommandLineTest, UpperCasesAllButSecondBytes) {
    // 83h 61h is one double-byte character: its second byte "a" stays as it is.
    EXPECT_EQ(run("c:\\\x83"
                  "ab.log"),
              1);
    EXPECT_EQ(host.output, "C:\\ヂB.LOGファイルが見つかりません\n");
}

}  // namespace
