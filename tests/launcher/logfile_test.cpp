// The log given with --log, its last record's day, and the launcher's lines about a log.
#include "launcher/logfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/options.h"
#include "pc98/pc98.h"

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zuvel-logfile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
    fs::path folder;
};

// The log's folder goes on the first letter no --mount takes (C: is always taken), and the
// DOS tail keeps its options; a log not (yet) there is the program's to report. A name DOS
// cannot hold is given as its alias, which the drive is to show the log under.
TEST_F(LogFileTest, TheLogGetsAFreeLetterAndItsDosName) {
    for (const char* name : {"qob.log", "ソフト.LOG", "calls-2026.log", "a.b.log", ".log",
                             "my calls.log", "what?.log", "qob.logs", "x+y.log", "☎.log"})
        write(name, "x");
    struct Case {
        std::vector<std::string> args;
        std::string dosName;
        std::string alias;  // UTF-8
    } cases[] = {
        {{"--log=" + (folder / "qob.log").string()}, "A:\\qob.log", ""},
        {{"--mount=A:/", "--log=" + (folder / "qob.log").string(), "/T5"}, "B:\\qob.log", ""},
        {{"--mount=A:/", "--mount=B:/", "--log=" + (folder / "ソフト.LOG").string()},
         "D:\\ソフト.LOG",
         ""},
        // Not there: the program says so, as for a name in the tail.
        {{"--log=" + (folder / "nosuch.log").string()}, "A:\\nosuch.log", ""},
        {{"--log=" + (folder / "calls-2026.log").string()}, "A:\\CALLS-~1.LOG", "CALLS-~1.LOG"},
        {{"--log=" + (folder / "a.b.log").string()}, "A:\\AB~1.LOG", "AB~1.LOG"},
        {{"--log=" + (folder / ".log").string()}, "A:\\LOG~1", "LOG~1"},
        {{"--log=" + (folder / "my calls.log").string()}, "A:\\MYCALL~1.LOG", "MYCALL~1.LOG"},
        {{"--log=" + (folder / "what?.log").string()}, "A:\\WHAT_~1.LOG", "WHAT_~1.LOG"},
        {{"--log=" + (folder / "qob.logs").string()}, "A:\\QOB~1.LOG", "QOB~1.LOG"},
        {{"--log=" + (folder / "x+y.log").string()}, "A:\\X_Y~1.LOG", "X_Y~1.LOG"},
        {{"--log=" + (folder / "☎.log").string()}, "A:\\_~1.LOG", "_~1.LOG"},
        {{"--log=" + (folder / "long name, not there.log").string()},
         "A:\\LONGNA~1.LOG",
         "LONGNA~1.LOG"},
    };
    for (const Case& c : cases) {
        const launcher::LogDrive drive = launcher::logDrive(launcher::parseOptions(c.args));
        EXPECT_EQ(drive.dosName, c.dosName) << c.args.back();
        EXPECT_EQ(pc98::utf8(drive.alias), c.alias) << c.args.back();
        EXPECT_EQ(drive.mount.drive, c.dosName[0]);
        EXPECT_EQ(drive.mount.dir, folder);
    }
}

// What cannot be given to DOS as the log is refused with one line that names --log.
TEST_F(LogFileTest, WhatDosCannotTakeIsRefused) {
    fs::create_directory(folder / "dir.log");
    std::vector<std::string> allTaken;
    for (char d = 'A'; d <= 'P'; ++d) allTaken.push_back(std::string("--mount=") + d + ":/");
    allTaken.push_back("--log=" + (folder / "qob.log").string());
    write("qob.log", "x");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--log=" + (folder / "nosuch/qob.log").string()},
         ": no such folder " + (folder / "nosuch").string()},
        {{"--log=" + (folder / "dir.log").string()}, ": a folder, not a log"},
        {{"--log=" + (folder / "qob.log").string(), "c:\\other.log"},
         "the DOS command tail names a log as well"},
        {allTaken, "every drive letter A: to P: is mounted already"},
    };
    for (const auto& [args, why] : cases) {
        try {
            launcher::logDrive(launcher::parseOptions(args));
            ADD_FAILURE() << args.back() << ": accepted";
        } catch (const launcher::OptionError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("--log=", 0), 0u) << what;
            EXPECT_NE(what.find(why), std::string::npos) << what;
        }
    }
}

// The last line that begins with a record's date gives the day, however far back it lies
// and whatever follows it; the years 80..99 are the 1900s.
TEST_F(LogFileTest, LastRecordDateIsReadFromTheEnd) {
    const std::string record = "95/03/07     23:41:05 00:18:32      240   NET[00-0000-0000]\r\n";
    const std::string junk(70000, 'x');  // more than one block read, with no line end
    struct Case {
        std::string bytes;
        int year, month, day;  // 0: none
    } cases[] = {
        {record, 1995, 3, 7},
        {record + "95/03/09 09:00:00\r\n" + "trailer line\r\n\r\n", 1995, 3, 9},
        {"26/12/21" + junk + "\r\n" + junk, 2026, 12, 21},
        {record + "95/02/30 bad day\r\n95/13/01 bad month\r\n9x/03/01\r\n 95/03/08\r\n", 1995, 3,
         7},
        {"80/01/01\n79/12/31", 2079, 12, 31},
        {"80/12/15     10:00:00\r\n", 1980, 12, 15},
        // The last dated line begins exactly one block read before the end.
        {record + "95/03/09" + std::string(65536 - 8, 'x'), 1995, 3, 9},
        {"no records\r\n" + junk, 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto date = launcher::lastRecordDate(write("QOB.LOG", c.bytes));
        SCOPED_TRACE(c.bytes.substr(0, 40));
        ASSERT_EQ(date.has_value(), c.year != 0);
        if (!date) continue;
        EXPECT_FALSE(date->last);
        EXPECT_EQ(date->year, c.year);
        EXPECT_EQ(date->month, c.month);
        EXPECT_EQ(date->day, c.day);
    }
    EXPECT_FALSE(launcher::lastRecordDate(folder / "nosuch.log"));
}

TEST_F(LogFileTest, UnreadableAndNotFoundAreSaidPlainly) {
    const fs::path log = write("QOB.LOG", "95/03/07\r\n");
    EXPECT_EQ(launcher::whyUnreadable(log), "");
    EXPECT_NE(launcher::whyUnreadable(folder / "nosuch.log"), "");
    EXPECT_NE(launcher::whyUnreadable(folder), "");  // a folder reads as an error
    if (geteuid() != 0) {                            // root reads what the mode forbids
        chmod(log.c_str(), 0);
        EXPECT_NE(launcher::whyUnreadable(log), "");
    }

    write("EMPTY.LOG", "");
    EXPECT_EQ(launcher::notFoundLine("C:\\EMPTY.LOG", folder / "EMPTY.LOG"),
              "C:\\EMPTY.LOG is " + (folder / "EMPTY.LOG").string() + ", which is empty");
    EXPECT_EQ(launcher::notFoundLine("C:\\NOSUCH.LOG", folder / "NOSUCH.LOG"),
              "C:\\NOSUCH.LOG: looked for " + (folder / "NOSUCH.LOG").string() +
                  " (its letters in any case) and found no file there");
    const fs::path fifo = folder / "PIPE.LOG";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& notAFile : {fifo, fs::path("/dev/null"), folder}) {
        EXPECT_EQ(launcher::notFoundLine("C:\\PIPE.LOG", notAFile),
                  "C:\\PIPE.LOG: " + notAFile.string() + " is not a regular file");
    }
    EXPECT_EQ(launcher::notFoundLine("D:\\QOB.LOG", ""),
              "D:\\QOB.LOG: no folder is mounted as its drive (add --mount=D:DIR)");
}

}  // namespace
