// The report's nets in the screen's ranking order: longest month time first, the net seen
// later first when times are equal, however the time is made up; their names safe to show
// and to open in a spreadsheet.
#include "driver/report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "accesslog/fixture.h"

namespace {

// A record of March 1995 on the 7th: the start hour, the connection seconds and the net.
std::string Record(int hour, int seconds, const std::string& net) {
    char line[100];
    std::snprintf(line, sizeof line, "95/03/07     %02d:00:00 %02d:%02d:%02d       10   %s\r\n",
                  hour, seconds / 3600, seconds / 60 % 60, seconds % 60, net.c_str());
    return line;
}

class ReportTest : public accesslog_test::AccessLogTest {
  protected:
    // The names of the CSV report's net rows, in order.
    std::vector<std::string> rankedNames(const std::string& log) {
        writeFile("QOB.LOG", log);
        machine->dos().setCommandTail("");
        std::istringstream csv(MakeReport("1995-03", ReportFormat::kCsv));
        std::vector<std::string> names;
        for (std::string line; std::getline(csv, line);) {
            if (line.rfind("net,", 0) != 0) continue;
            const size_t name = line.find(',', 4) + 1;
            names.push_back(line.substr(name, line.find(',', name) - name));
        }
        return names;
    }
};

TEST_F(ReportTest, NetsRankAsTheScreenRanksThem) {
    const struct {
        const char* what;
        std::string log;
        std::vector<std::string> ranked;
    } cases[] = {
        {"equal times: the later net first",
         Record(9, 600, "A") + Record(10, 600, "B"),
         {"B", "A"}},
        {"three equal times",
         Record(9, 300, "A") + Record(10, 300, "B") + Record(11, 300, "C"),
         {"C", "B", "A"}},
        {"equal times of one and of two calls",
         Record(9, 300, "A") + Record(10, 600, "B") + Record(11, 300, "A"),
         {"B", "A"}},
        {"the longer time first, whatever the order",
         Record(9, 100, "A") + Record(10, 900, "B") + Record(11, 500, "C"),
         {"B", "C", "A"}},
        {"nets without time last, the later first",
         Record(9, 0, "A") + Record(10, 0, "B") + Record(11, 60, "C"),
         {"C", "B", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTally();
        EXPECT_EQ(rankedNames(c.log), c.ranked);
    }
}

// A net name's control bytes reach no terminal: the text and CSV reports show each as "?";
// a CSV name that a spreadsheet would take as a formula gets a leading "'".
TEST_F(ReportTest, NamesCarryNoControlBytesNorFormulas) {
    const struct {
        std::string name, csv;
    } cases[] = {
        {"\x1b]0;OWNED\x07X", "?]0;OWNED?X"},
        {"DEL\x7f\x01", "DEL??"},
        {"=1+2", "'=1+2"},
        {"+CMD", "'+CMD"},
        {"-SUM", "'-SUM"},
        {"@A1", "'@A1"},
        {"A=B-C", "A=B-C"},
    };
    std::string log;
    std::vector<std::string> expected;
    int seconds = 900;
    for (const auto& c : cases) {
        log += Record(9, seconds -= 60, c.name);
        expected.push_back(c.csv);
    }
    EXPECT_EQ(rankedNames(log), expected);
    const std::string text = MakeReport("1995-03", ReportFormat::kText);
    for (char c : text) EXPECT_TRUE(c == '\n' || (uint8_t(c) >= 0x20 && c != 0x7F)) << int(c);
    EXPECT_NE(text.find("?]0;OWNED?X"), std::string::npos);
}

// The reports count in 32 bits where the screen's counters and ranking keys wrap: 40000
// calls in every format and in a billing period, 60 calls of 99:99:99 (21746340 s, past the
// ranking key's 32 bits); a small log's month is found after a later one; a net name whose
// 20th byte leads a double-byte character is cut to 19 bytes.
TEST_F(ReportTest, FiguresBeyondTheScreensCountersAreReportedWhole) {
    const std::string head = "95/03/07     12:00:00 ";
    std::string many;
    for (int i = 0; i < 40000; ++i) many += head + "00:00:01        1   A\r\n";
    std::string long60;
    for (int i = 0; i < 60; ++i) long60 += head + "99:99:99       10   ALPHA[03]\r\n";
    const std::string n19(19, 'N');
    const std::string cut = head + "00:10:00       50   " + n19 + "[03-5555-0101]\r\n" + head +
                            "00:10:00       50   " + n19 + "\x83\x5C[03-5555-0101]\r\n";
    const struct {
        const char* what;
        std::string log, report;  // report: "1995-03" or "1995"
        ReportFormat format;
        std::vector<std::string> shows;
        int cycleDay = 1;
    } cases[] = {
        {"40000 calls, CSV",
         many,
         "1995-03",
         ReportFormat::kCsv,
         {"day,0,,40000,", "net,1,A,40000,"}},
        {"40000 calls, JSON",
         many,
         "1995-03",
         ReportFormat::kJson,
         {"\"total\": [{\"calls\": 40000,", "\"name\": \"A\", \"month\": {\"calls\": 40000,"}},
        {"40000 calls, text",
         many,
         "1995-03",
         ReportFormat::kText,
         {"  month           40000 ", "   1.  40000 "}},
        {"40000 calls, a billing period from the 5th",
         many,
         "1995-03",
         ReportFormat::kCsv,
         {"day,0,,40000,", "net,1,A,40000,"},
         5},
        {"40000 calls, year CSV", many, "1995", ReportFormat::kCsv, {"\n1995-03,40000,"}},
        {"40000 calls, year JSON",
         many,
         "1995",
         ReportFormat::kJson,
         {"{\"month\": \"1995-03\", \"calls\": 40000,"}},
        {"40000 calls, year text", many, "1995", ReportFormat::kText, {"\n1995-03   40000 "}},
        {"a ranking key past 32 bits",
         long60 + head + "00:01:00       10   BETA\r\n",
         "1995-03",
         ReportFormat::kCsv,
         {"net,1,ALPHA,60,21746340,600,", "net,2,BETA,1,60,10,"}},
        {"a small log's month after a later month's lines",
         head + "00:01:00       10   A\r\n" + head + "00:01:00       10   A\r\n" +
             "95/02/27     12:00:00 00:05:00       30   FEB\r\n",
         "1995-02",
         ReportFormat::kCsv,
         {"day,0,,1,300,30,", "net,1,FEB,1,300,30,"}},
        {"a 19-byte name before a double-byte character",
         cut,
         "1995-03",
         ReportFormat::kJson,
         {"\"nets\": [\n    {\"rank\": 1, \"name\": \"" + n19 +
          "\", \"month\": {\"calls\": 2, \"seconds\": 1200, \"yen\": 100}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTally();
        writeFile("QOB.LOG", c.log);
        machine->dos().setCommandTail("");
        const std::string report = MakeReport(c.report, c.format, {.cycleDay = c.cycleDay});
        for (const std::string& shown : c.shows)
            EXPECT_NE(report.find(shown), std::string::npos) << shown << "\n"
                                                             << report.substr(0, 3000);
    }
}

}  // namespace
