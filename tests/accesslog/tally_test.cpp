// The month tally on invented logs: what each record adds, the net numbers, the search for
// the month wherever the last one lay, and months longer than the window.
#include "accesslog/tally.h"

#include <cstring>
#include <string>
#include <vector>

#include "accesslog/fixture.h"
#include "accesslog/logs.h"
#include "graphics/graphictext.h"
#include "graphics/pages.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "textscreen/output.h"
#include "textscreen/region.h"

using test_logs::Call;
using test_logs::Line;

namespace {

// TallyMonth takes its input from QOB.LOG, SelectedDate and MonthStartOffset and leaves its sums
// in global arrays. Several tests tally more than once on the same machine, so they also rely on
// each tally clearing the sums of the one before.
class TallyTest : public accesslog_test::AccessLogTest {
  protected:
    // startOffset stands for the place where the month shown before began; the search for the new
    // month sets out from there, and TallyMonth replaces it when the month is found.
    void tally(const std::string& date, int32_t startOffset) {
        SelectedDate = date;
        MonthStartOffset = startOffset;
        TallyMonth();
    }
    // Starts the search from the end of the log, as after start-up, so the month must be found
    // backwards.
    void tallyLog(const std::string& log, const std::string& date) {
        writeFile("QOB.LOG", log);
        tally(date, int32_t(log.size()));
    }
};

std::string Log(const std::vector<Call>& calls) {
    std::string log;
    for (const Call& c : calls) log += Line(c);
    return log;
}

// Year and month stay at March 1995, the default of Call; a test that needs another month sets it
// afterwards.
Call At(int day, int hour, int minute, int32_t seconds, int32_t yen, const std::string& net) {
    Call c;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    c.seconds = seconds;
    c.yen = yen;
    c.net = net;
    return c;
}

// Band 0 holds every call added, band 1 the night, band 2 the cheaper hours together with
// Saturdays, Sundays and holidays. The start alone decides: the call at 06:59 lasts 125 seconds,
// to 07:01:05, and still counts whole in the night band and in hour 6.
TEST_F(TallyTest, EachCallCountsInTheBandsOfItsStartAndDay) {
    // 1995-03-07 is a Tuesday, 03-05 a Sunday, 03-21 the vernal equinox holiday.
    struct Case {
        const char* what;
        int day, hour, minute;
        bool night, cheap;
    };
    const std::vector<Case> cases = {
        {"23:30 on a working day", 7, 23, 30, true, true},
        {"06:59 on a working day", 7, 6, 59, true, true},
        {"07:15 on a working day", 7, 7, 15, false, true},
        {"12:00 on a working day", 7, 12, 0, false, false},
        {"21:59 on a working day", 7, 21, 59, false, false},
        {"22:00 on a working day", 7, 22, 0, false, true},
        {"12:00 on a Sunday", 5, 12, 0, false, true},
        {"12:00 on a Saturday", 4, 12, 0, false, true},
        {"12:00 on a holiday", 21, 12, 0, false, true},
        {"00:10 on a Sunday", 5, 0, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tallyLog(Log({At(c.day, c.hour, c.minute, 125, 40, "NET")}), "1995-03-07");
        const bool in[3] = {true, c.night, c.cheap};
        for (int band = 0; band < 3; ++band) {
            SCOPED_TRACE(band);
            // Index 0 of the day is the month's total, so with one call in the log it must equal
            // the call's own day.
            for (int day : {0, c.day}) {
                EXPECT_EQ(BandDayCalls[band][day], in[band] ? 1 : 0);
                EXPECT_EQ(BandDayCharge[band][day], in[band] ? 40 : 0);
                EXPECT_EQ(BandDaySeconds[band][day], in[band] ? 125 : 0);
            }
        }
        EXPECT_EQ(HourDaySeconds[c.hour][c.day], 125);
        EXPECT_EQ(HourDaySeconds[c.hour][0], 125);
        // The cases share one machine, and the name is net 1 in each of them because every tally
        // numbers the nets afresh.
        EXPECT_EQ(DayNetSeconds[c.day][1], 125);
        EXPECT_EQ(DayNetCharge[0][1], 40);
        EXPECT_EQ(DayNetCalls[c.day][1], 1);
    }
}

TEST_F(TallyTest, AMonthAddsAsItsRecordsOneByOneAlsoWhereADayIsNotTwoDigits) {
    // Records of one net on a working day (03-07), a Sunday (03-05) and a holiday (03-21),
    // at hours of every band, after some whose day is written "7 " or " 7": a day not two
    // digits takes its class from its own date, and gives none to its day's other records.
    std::vector<std::string> lines;
    for (const char* day : {"7 ", " 7", "05"}) {
        for (int hour : {3, 12, 22}) {
            std::string line = Line(At(7, hour, 1, 100 + hour, 20 + hour, "NET"));
            line.replace(6, 2, day);
            lines.push_back(line);
        }
    }
    for (int day : {5, 7, 21})
        for (int hour : {0, 6, 7, 12, 22, 23})
            lines.push_back(Line(At(day, hour, day, 60 * hour + day, 10 + hour, "NET")));
    // Every entry of the tally's arrays, in one row.
    auto sums = [] {
        std::vector<int64_t> values;
        auto add = [&values](const auto& array) {
            const auto* first = &array[0][0];
            for (size_t i = 0; i < sizeof array / sizeof *first; ++i) values.push_back(first[i]);
        };
        add(BandDayCalls), add(BandDayCharge), add(BandDaySeconds), add(HourDaySeconds);
        add(DayNetCalls), add(DayNetCharge), add(DayNetSeconds);
        return values;
    };
    std::string log;
    std::vector<int64_t> each;
    for (const std::string& line : lines) {
        log += line;
        tallyLog(line, "1995-03-07");
        const std::vector<int64_t> one = sums();
        each.resize(one.size());
        for (size_t i = 0; i < one.size(); ++i) each[i] += one[i];
    }
    tallyLog(log, "1995-03-07");
    EXPECT_EQ(sums(), each);
    EXPECT_EQ(MonthRecordCount, int32_t(lines.size()));
}

// The February line in front must add nothing; its 999 yen and seconds would show in any sum. It
// also moves the start of March away from offset 0.
TEST_F(TallyTest, SumsPerDayHourAndNetWithMonthTotals) {
    Call otherMonth = At(28, 10, 0, 999, 999, "A");
    otherMonth.month = 2;
    const std::string log = Line(otherMonth) + Log({
                                                   At(1, 10, 0, 60, 10, "A"),
                                                   At(1, 10, 30, 120, 20, "B"),
                                                   At(2, 23, 0, 30, 5, "A"),
                                                   At(31, 10, 5, 3600, 300, "A"),
                                               });
    tallyLog(log, "1995-03-02");
    EXPECT_EQ(SelectedDay, 2);
    EXPECT_EQ(MonthStartOffset, int32_t(Line(otherMonth).size()));
    EXPECT_EQ(BandDayCalls[0][0], 4);
    EXPECT_EQ(BandDayCharge[0][0], 335);
    EXPECT_EQ(BandDaySeconds[0][0], 3810);
    EXPECT_EQ(BandDayCalls[0][1], 2);
    EXPECT_EQ(BandDayCharge[0][31], 300);
    // 60 + 120 + 3600 seconds. The call from 10:05 lasts until 11:05, yet all of it goes to hour
    // 10.
    EXPECT_EQ(HourDaySeconds[10][0], 3780);
    EXPECT_EQ(HourDaySeconds[10][1], 180);
    EXPECT_EQ(HourDaySeconds[23][2], 30);
    EXPECT_EQ(DayNetCalls[0][1], 3);
    EXPECT_EQ(DayNetCalls[0][2], 1);
    EXPECT_EQ(DayNetCharge[1][1], 10);
    EXPECT_EQ(DayNetCharge[0][1], 315);
    EXPECT_EQ(DayNetSeconds[31][1], 3600);
    EXPECT_EQ(MonthRecordCount, 4);
}

// XABC ends in ABC, and "ABC " differs from it by a blank, so neither a partial match nor trimming
// may join them. The empty name is a net of its own. Charges are powers of two, so a sum names its
// calls: 17 is 1 + 16, the two calls of ABC.
TEST_F(TallyTest, EveryDistinctNameGetsItsOwnNumberInOrderOfFirstCall) {
    tallyLog(
        Log({At(1, 10, 0, 60, 1, "ABC"), At(1, 11, 0, 60, 2, "XABC"), At(2, 10, 0, 60, 4, "ABC "),
             At(2, 11, 0, 60, 8, ""), At(3, 10, 0, 60, 16, "ABC"), At(3, 11, 0, 60, 32, "")}),
        "1995-03-01");
    EXPECT_EQ(NextNetIndex, 5);
    // An entry is a NUL, the number as one byte and the name; one more NUL closes the table. The
    // length 20 is given because the literal holds NULs.
    EXPECT_EQ(NetNameTable, std::string("\0\1ABC\0\2XABC\0\3ABC \0\4\0", 20));
    EXPECT_EQ(DayNetCharge[0][1], 17);
    EXPECT_EQ(DayNetCharge[0][2], 2);
    EXPECT_EQ(DayNetCharge[0][3], 4);
    EXPECT_EQ(DayNetCharge[0][4], 40);
    EXPECT_EQ(DayNetCalls[3][4], 1);
}

TEST_F(TallyTest, ANameSeenBeforeIsToldApartByEveryByteUpToItsBracket) {
    struct Case {
        std::string net;
        int16_t number;     // the net it belongs to
        bool phone = true;  // the telephone number in brackets after it
    };
    const std::string q19(19, 'Q');
    const std::vector<Case> cases = {
        {"HOSHINO", 1},
        {"HOSHINO-NET", 2},  // the same first bytes
        {"HOSHINO", 1},
        {"HOSHINO-NET", 2},
        {"HOSHINO", 1, false},  // no [ after it
        {"\"A[B\"C", 3},        // [ between quotes
        {"\"A[B\"C", 3},
        {"\x83[B", 4},  // [ as a second byte
        {"\x83[B", 4},
        {"AB", 5},  // too short to be told at a glance
        {"AB", 5},
        {q19, 6},  // its [ the fields' last byte
        {q19 + "R", 7},
        {q19, 6},
        {q19 + "\x83\x5C", 6},  // its 20th byte leads a pair past the fields: cut at 19
        {q19 + "Q", 8},         // cut at 20 bytes, its [ past the fields
        {q19 + "QQQQ", 8},
        {"\"AB", 9},  // a quote left open hides every [
        // Its CR among the fields' last bytes: the next record is no part of its name.
        {std::string(14, 'S'), 10, false},
        {"HOSHINO", 1},
        {std::string(19, 'S'), 11, false},
        {std::string(14, 'S'), 10, false},
    };
    // Each call on a day of its own, so that a net's calls of each day tell which calls it got.
    std::string log;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Call call = At(int(i) + 1, 12, 0, 60, 10, c.net);
        log += c.phone ? Line(call)
                       : test_logs::RecordText(call).substr(0, 42 + c.net.size()) + "\r\n";
    }
    tallyLog(log, "1995-03-07");
    EXPECT_EQ(NextNetIndex, 12);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DayNetCalls[i + 1][cases[i].number], 1);
    }
}

// Day 0 is the column of month totals, so a record whose day reads 0 has no place of its own, like
// days above 31 and hours above 23. Such records raise MonthRecordCount, 1 + 5 + 1 = 7 here, but
// add to no sum and give their net no number.
TEST_F(TallyTest, CallsWithoutAPlaceInTheArraysAreCountedButNotAdded) {
    std::string log = Line(At(5, 10, 0, 60, 7, "GOOD"));
    for (const char* bad : {"00     10", "32     10", "99     10", "05     24", "05     99"}) {
        log += "95/03/" + std::string(bad) + ":00:00 00:01:00      100   BAD[03]\r\n";
    }
    log += "95/03/x5     10:00:00 00:01:00      100   BAD[03]\r\n";  // day reads 0
    tallyLog(log, "1995-03-05");
    EXPECT_EQ(MonthRecordCount, 7);
    EXPECT_EQ(BandDayCalls[0][0], 1);
    EXPECT_EQ(BandDayCharge[0][0], 7);
    EXPECT_EQ(NextNetIndex, 2);
    EXPECT_EQ(NetNameTable, std::string("\0\1GOOD\0", 7));
    int32_t hours = 0;
    for (auto& row : HourDaySeconds) hours += row[0];
    EXPECT_EQ(hours, 60);
}

// Numbers 1 to 98 go to the first 98 names, and all later names share 99. NextNetIndex then stays
// at 100 however many more names come.
TEST_F(TallyTest, NamesBeyondTheNinetyEighthShareNet99AsTheOthers) {
    std::vector<Call> calls;
    int32_t yen = 0;
    for (int i = 1; i <= 150; ++i) {
        calls.push_back(At(1 + i % 28, 10, 0, i, i, "NET" + std::to_string(i)));
        yen += i;
    }
    // NET120 has no number of its own and must land in 99 again, while NET7 must still be found
    // under 7 after the table is full.
    calls.push_back(At(2, 10, 0, 1, 1000, "NET120"));  // a lumped name again
    calls.push_back(At(2, 10, 0, 1, 2000, "NET7"));
    tallyLog(Log(calls), "1995-03-01");
    EXPECT_EQ(NextNetIndex, 100);
    EXPECT_EQ(BandDayCharge[0][0], yen + 3000);
    int32_t nets = 0;
    // Nets 1 to 99 together must give the month's whole charge, so sharing a number loses no call.
    for (int net = 1; net <= 99; ++net) nets += DayNetCharge[0][net];
    EXPECT_EQ(nets, yen + 3000);
    EXPECT_EQ(DayNetCalls[0][7], 2);
    EXPECT_EQ(DayNetCharge[0][98], 98);
    // NET99 to NET150 are 52 calls, and the second call of NET120 makes 53.
    EXPECT_EQ(DayNetCalls[0][99], 150 - 98 + 1);
    const std::string entry99 = std::string("\0\x63", 2) + pc98::sjis("その他") + '\0';
    EXPECT_EQ(NetNameTable.substr(NetNameTable.size() - entry99.size()), entry99);
    EXPECT_NE(NetNameTable.find(std::string("\0\x62NET98\0", 8)), std::string::npos);
}

// March is tallied first so that there are sums to clear. A failed search leaves MonthStartOffset
// as it was, so the next search still sets out from a month that exists, and the name table
// shrinks to its closing NUL.
TEST_F(TallyTest, MonthNotInTheLogLeavesEverythingEmpty) {
    tallyLog(Log({At(1, 10, 0, 60, 10, "A")}), "1995-03-01");
    ASSERT_EQ(NextNetIndex, 2);
    const int32_t start = MonthStartOffset;
    tally("1995-05-01", start);
    EXPECT_EQ(MonthStartOffset, start);
    EXPECT_EQ(BandDayCalls[0][0], 0);
    EXPECT_EQ(NextNetIndex, 1);
    EXPECT_EQ(NetNameTable, std::string(1, '\0'));
    EXPECT_EQ(SelectedDay, 1);
}

TEST_F(TallyTest, ASmallLogIsSearchedFromItsStartWhateverMonthsComeFirst) {
    // Two calls of March, then one of 27 February: the window holds the whole log.
    Call february = At(27, 10, 0, 300, 30, "FEB");
    february.month = 2;
    const std::string march = Log({At(1, 10, 0, 60, 10, "A"), At(2, 10, 0, 60, 10, "A")});
    tallyLog(march + Line(february), "1995-02-27");
    EXPECT_EQ(MonthStartOffset, int32_t(march.size()));
    EXPECT_EQ(BandDayCalls[0][0], 1);
    EXPECT_EQ(BandDayCharge[0][27], 30);
}

// A month of `count` calls, `lineBytes` bytes a line.
std::vector<Call> Month(int year, int month, int count, int net = 0) {
    std::vector<Call> calls;
    for (int i = 0; i < count; ++i) {
        // Days rise from 1 to at most 28, so the calls stand in date order and fit any month. Five
        // net names take turns, from net to net + 4; with one digit in the name a line is 63
        // bytes.
        Call c = At(1 + i * 28 / count, i % 24, i % 60, 30 + i % 500, 1 + i % 97,
                    "NET-" + std::to_string(net + i % 5));
        c.year = year;
        c.month = month;
        calls.push_back(c);
    }
    return calls;
}

// The sums expected of a tally, added up from the calls themselves and not from the log text.
// dayYen is indexed by the day of the month; its entry 0 is not used.
struct Totals {
    int32_t calls = 0, yen = 0, seconds = 0;
    int32_t dayYen[32] = {};
};

Totals Sum(const std::vector<Call>& calls) {
    Totals t;
    for (const Call& c : calls) {
        ++t.calls;
        t.yen += c.yen;
        t.seconds += c.seconds;
        t.dayYen[c.day] += c.yen;
    }
    return t;
}

// Compares band 0, which takes every call whatever its hour or day, so the callers need no
// knowledge of holidays or rates.
void ExpectTotals(const Totals& t) {
    EXPECT_EQ(BandDayCalls[0][0], t.calls);
    EXPECT_EQ(BandDayCharge[0][0], t.yen);
    EXPECT_EQ(BandDaySeconds[0][0], t.seconds);
    for (int day = 1; day < 32; ++day) EXPECT_EQ(BandDayCharge[0][day], t.dayYen[day]) << day;
}

TEST_F(TallyTest, SearchProbesSixtyFourKilobytesBeforeTheLastMonth) {
    // February from offset 0, then a long line with no line end over the probed bytes at
    // 4464 (70000 - 65536), then March.
    const std::vector<Call> february = Month(1995, 2, 60);
    const std::string febLog = Log(february);
    // 60 lines of 63 bytes end at 3780, so the 684 bytes before the probe at 4464 and the bytes
    // behind it up to 4600 are filler without a key. A probe that finds no record there must not
    // make the search give up.
    ASSERT_LT(febLog.size(), 4464u - 251);
    std::string log = febLog + std::string(4600 - febLog.size(), '=') + "\r\n";
    log += Log(Month(1995, 3, 1100));
    ASSERT_GT(log.size(), 70000u);
    writeFile("QOB.LOG", log);
    tally("1995-02-10", 70000);
    EXPECT_EQ(MonthStartOffset, 0);
    ExpectTotals(Sum(february));
    // The same with ordinary lines at the probe: February is found whole all the same.
    const std::vector<Call> longFebruary = Month(1995, 2, 120);
    // 120 lines are 7560 bytes, so the probe now falls inside February, in the line that begins at
    // 70 * 63 = 4410. The search must go on back to offset 0 and not take the first record it
    // meets for the month's start.
    const std::string longLog = Log(longFebruary);
    ASSERT_GT(longLog.size(), 4600u);
    writeFile("QOB.LOG", longLog + Log(Month(1995, 3, 1100)));
    tally("1995-02-10", 70000);
    EXPECT_EQ(MonthStartOffset, 0);
    ExpectTotals(Sum(longFebruary));
}

TEST_F(TallyTest, FirstRecordAcrossTwoSearchBlocksIsFound) {
    // The key's six bytes at 16378 end just before 16384. From 16379 to 16383 they lie across it,
    // and the last value repeats this one block further on.
    for (int32_t at : {16378, 16379, 16380, 16382, 16383, 2 * 16383 - 2}) {
        SCOPED_TRACE(at);
        const std::vector<Call> march = Month(1995, 3, 40);
        std::string log;
        while (log.size() + 70 < size_t(at)) log += Line(Month(1995, 2, 1)[0]);
        // The loop stops 8 to 70 bytes short of the target, as a line has 63 bytes. That leaves 6
        // to 68 dashes, so the unsigned count cannot fall below zero.
        log += std::string(size_t(at) - log.size() - 2, '-') + "\r\n";
        log += Log(march);
        writeFile("QOB.LOG", log);
        tally("1995-03-01", 0);
        EXPECT_EQ(MonthStartOffset, at);
        ExpectTotals(Sum(march));
    }
}

TEST_F(TallyTest, MonthLongerThanTheWindowIsTalliedWholeAndTheWindowKeepsItsStart) {
    const std::vector<Call> february = Month(1995, 2, 30);
    std::vector<Call> march = Month(1995, 3, 2500);  // about 160 KB
    ASSERT_EQ(Line(march[0]).size(), 63u);
    march[1037].net = std::string(180, 'W');  // from window offset 65331 on past its end
    march[1500].net = std::string(300, 'L');  // a record past 251 bytes ends the run
    const std::string log = Log(february) + Log(march) + Log(Month(1995, 4, 30));
    writeFile("QOB.LOG", log);
    tally("1995-03-15", 0);
    const int32_t start = int32_t(Log(february).size());
    EXPECT_EQ(MonthStartOffset, start);
    EXPECT_EQ(MonthRecordCount, 1501);
    ExpectTotals(Sum(std::vector<Call>(march.begin(), march.begin() + 1501)));

    march[1500].net = "SHORT";
    const std::string whole = Log(february) + Log(march) + Log(Month(1995, 4, 30));
    writeFile("QOB.LOG", whole);
    tally("1995-03-15", 0);
    EXPECT_EQ(MonthRecordCount, 2500);
    ExpectTotals(Sum(march));
    ASSERT_EQ(machine->display().io.drawPage, 0);
    EXPECT_EQ(std::memcmp(machine->memory().plane(1, 0), whole.data() + start, 65536), 0);
}

// Lines of 240 bytes: now and then a record begins short of its charge before the window's
// end; it is read again whole from the next window, so no charge is lost.
TEST_F(TallyTest, RecordsCutByTheWindowsEndAreReadWhole) {
    std::vector<Call> march = Month(1995, 3, 800);
    for (size_t i = 0; i < march.size(); ++i) {
        // Each charge differs, so a record lost or read twice changes the sum 800 * 801 / 2 =
        // 320400. Record 273 begins at 273 * 240 = 65520, 16 bytes before the window's end, and
        // its charge column lies beyond it.
        march[i].yen = int32_t(i + 1);
        march[i].net = std::string(182, 'N');
    }
    ASSERT_EQ(Line(march[0]).size(), 240u);
    writeFile("QOB.LOG", Log(march));
    tally("1995-03-15", 0);
    EXPECT_EQ(MonthRecordCount, 800);
    EXPECT_EQ(BandDayCharge[0][0], 800 * 801 / 2);
    ExpectTotals(Sum(march));
}

// Dates without line ends, each record running on to the window's end: the month is read
// on in proportion to its bytes, not a window a record.
TEST_F(TallyTest, AMonthWithoutLineEndsIsReadOnceOver) {
    // Each record is eight bytes, a date and nothing more, so April begins at 8 * 32768 = 262144.
    constexpr int kRecords = 32768;  // 256 KB a month
    std::string log;
    for (const char* date : {"95/03/01", "95/04/01", "95/05/01"})
        for (int i = 0; i < kRecords; ++i) log += date;
    writeFile("QOB.LOG", log);
    const int64_t before = accesslog_test::BytesRead();
    tally("1995-04-10", int32_t(log.size()));
    const int64_t read = accesslog_test::BytesRead() - before;
    EXPECT_EQ(MonthStartOffset, 8 * kRecords);
    EXPECT_EQ(MonthRecordCount, kRecords);
    // 32768 is one more than an int16_t holds, so the count stands at -32768, while
    // MonthRecordCount holds the full number.
    EXPECT_EQ(BandDayCalls[0][1], int16_t(kRecords));  // all on the 1st, wrapping as it counts
    // The bound is four times the log, about 3 MB. Reading a 64 KB window for each of the 32768
    // records would take 2 GB.
    EXPECT_LT(read, 4 * int64_t(log.size()));
}

TEST_F(TallyTest, LastMonthOfTheLogEndsWithZerosInTheWindow) {
    const std::string log = Log(Month(1995, 3, 10));
    writeFile("QOB.LOG", log);
    tally("1995-03-01", 0);
    const uint8_t* window = machine->memory().plane(1, 0);
    EXPECT_EQ(std::memcmp(window, log.data(), log.size()), 0);
    for (size_t i = log.size(); i < 65536; ++i) ASSERT_EQ(window[i], 0) << i;
}

// Several years of months, one of them over 100 KB with a stray line of the month before
// inside it, and one month without calls.
TEST_F(TallyTest, EveryMonthIsFoundWholeMovingBackAndForth) {
    struct MonthLog {
        std::string date;
        std::vector<Call> calls;
        int32_t start = -1;
    };
    std::vector<MonthLog> months;
    std::string log = "ACCESS LOG OF THE TERMINAL\r\n";
    for (int year = 1997; year <= 1999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02d-10", year, month);
            MonthLog m;
            m.date = date;
            const bool big = year == 1998 && month == 6;
            const bool none = year == 1997 && month == 8;
            if (!none) m.calls = Month(year, month, big ? 1700 : 60 + (month * 37) % 400, month);
            // A month without calls keeps start at -1, which visit takes as the sign that the
            // search must fail.
            if (!m.calls.empty()) m.start = int32_t(log.size());
            for (size_t i = 0; i < m.calls.size(); ++i) {
                log += Line(m.calls[i]);
                // The month being built is not in the list yet, so back() is May 1998. Its line
                // inside June must neither split June nor be taken for May's start or added to
                // May's sums.
                if (big && i == 900) log += Line(months.back().calls.back());  // stray line
            }
            months.push_back(m);
        }
    }
    writeFile("QOB.LOG", log);
    // 17 is June 1998: twelve months of 1997, then five of 1998 before it.
    ASSERT_GT(Log(months[17].calls).size(), 100000u);

    int32_t start = int32_t(log.size());  // as after start-up
    // Each visit starts from the offset the one before left, as when the user moves from month to
    // month. After a month that is not found the offset must be unchanged, and ExpectTotals then
    // checks for zeros.
    auto visit = [&](const MonthLog& m) {
        SCOPED_TRACE(m.date);
        tally(m.date, start);
        if (m.start >= 0) {
            EXPECT_EQ(MonthStartOffset, m.start);
        } else {
            EXPECT_EQ(MonthStartOffset, start);
        }
        ExpectTotals(Sum(m.calls));
        start = MonthStartOffset;
    };
    for (auto m = months.rbegin(); m != months.rend(); ++m) visit(*m);
    for (const MonthLog& m : months) visit(m);
    // One month after the log and one before it, so the search runs off either end and must stop
    // there.
    for (const char* outside : {"2000-01-10", "1996-12-10"}) visit(MonthLog{outside, {}, -1});
    start = int32_t(log.size());  // back to today
    visit(months.back());
    // Goes straight from the end of the log to the long month, without the visits in between that
    // would bring the offset near it.
    start = int32_t(log.size());
    visit(months[17]);
}

}  // namespace
