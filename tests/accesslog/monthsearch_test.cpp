// The month search on a log of years of months: every month is found at its first record,
// and a month in the log, missing from it or outside it costs a few probes, not a read of the
// log; 1980 comes before 1981, and a first record is found where two search blocks meet.
#include "accesslog/monthsearch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "accesslog/fixture.h"
#include "accesslog/logs.h"
#include "driver/report.h"
#include "graphics/pages.h"
#include "state/state.h"

using test_logs::Call;
using test_logs::Line;

namespace {

class MonthSearchTest : public accesslog_test::AccessLogTest {
  protected:
    // "YYYY-MM" -> file offset of the month's first record.
    std::map<std::string, int32_t> starts;
    std::string log;

    // Years 1990..2001 of 300 calls a month, with a header line, and without March 1995
    // and all of 1997: about 2.5 MB.
    void SetUp() override {
        AccessLogTest::SetUp();
        log = "ACCESS LOG\r\n";
        for (int year = 1990; year <= 2001; ++year) {
            for (int month = 1; month <= 12; ++month) {
                if ((year == 1995 && month == 3) || year == 1997) continue;
                char name[8];
                std::snprintf(name, sizeof name, "%04d-%02d", year, month);
                starts[name] = int32_t(log.size());
                for (int i = 0; i < 300; ++i) {
                    Call c;
                    c.year = year;
                    c.month = month;
                    c.day = 1 + i / 11;
                    c.hour = i % 24;
                    log += Line(c);
                }
            }
        }
        writeFile("QOB.LOG", log);
        SetDrawPage(1);
    }
};

TEST_F(MonthSearchTest, AnyMonthIsFoundOrMissedInAFewProbes) {
    struct Case {
        const char* what;
        std::string key, month;  // month "" when it is not in the log
    };
    const Case cases[] = {
        {"the first month", "90/01/", "1990-01"},
        {"the second month", "90/02/", "1990-02"},
        {"a month in the middle", "96/07/", "1996-07"},
        {"the month after a missing year", "98/01/", "1998-01"},
        {"the last month", "01/12/", "2001-12"},
        {"a month missing inside a year", "95/03/", ""},
        {"a missing year's month", "97/06/", ""},
        {"a month before the log", "89/12/", ""},
        {"a month after the log", "02/01/", ""},
    };
    ASSERT_GT(log.size(), 2'000'000u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t before = accesslog_test::BytesRead();
        const int32_t found = FindMonthStart(c.key);
        const int64_t read = accesslog_test::BytesRead() - before;
        EXPECT_EQ(found, c.month.empty() ? -1 : starts.at(c.month));
        EXPECT_LT(read, 256 * 1024) << "a search read most of the log";
    }
}

// `count` calls of one month, a minute apart from its first day on.
std::string MonthOfCalls(int year, int month, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        Call c;
        c.year = year;
        c.month = month;
        c.day = 1 + i / 60 % 28;
        c.hour = i / 60 / 28 % 24;
        c.minute = i % 60;
        out += Line(c);
    }
    return out;
}

// Logs of more than 64 KB: the month found at its first record, and the report of the month
// holding its calls alone.
using MonthStartTest = accesslog_test::AccessLogTest;

TEST_F(MonthStartTest, AMonthIsFoundWhereverItsFirstRecordFalls) {
    const std::string december = MonthOfCalls(1980, 12, 600);
    // One record of February, then a line without records over the probes' bytes up to the
    // last byte of the first search block, which the second block begins with.
    std::string february = MonthOfCalls(1995, 2, 1);
    february += std::string(16383 - 2 - february.size(), '-') + "\r\n";
    const struct {
        const char* what;
        std::string before, month;
        const char *key, *reported;
    } cases[] = {
        {"after 1980, 1981", december, MonthOfCalls(1981, 1, 600), "81/01/", "1981-01"},
        {"the first record at offset 16383", february, MonthOfCalls(1995, 3, 1100), "95/03/",
         "1995-03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.before.size() + c.month.size(), 65536u);
        writeFile("QOB.LOG", c.before + c.month);
        SetDrawPage(1);
        EXPECT_EQ(FindMonthStart(c.key), int32_t(c.before.size()));
        SetDrawPage(0);
        machine->setCommandTail("");
        const std::string calls = std::to_string(c.month.size() / Line(Call{}).size());
        EXPECT_NE(MakeReport(c.reported, ReportFormat::kCsv).find("\nday,0,," + calls + ","),
                  std::string::npos)
            << "the report of " << c.reported << " lacks its " << calls << " calls";
    }
}

}  // namespace
