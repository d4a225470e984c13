// The log browser driven by key strokes: where it opens, how the keys move the list, the row
// colours, the heading and key help, and the main screen brought back unchanged.
#include "accesslog/browser.h"

#include <cstring>
#include <string>
#include <vector>

#include "accesslog/fixture.h"
#include "accesslog/logs.h"
#include "accesslog/tally.h"
#include "graphics/pages.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "textscreen/keys.h"
#include "textscreen/output.h"
#include "textscreen/region.h"
#include "util/strings.h"

using test_logs::Call;

namespace {

const pc98::Key kEscKey{keys::kGroupEsc, 0};
// ROLL UP goes on to later records and ROLL DOWN back to earlier ones, as the tops expected in
// KeysPageScrollAndJumpWithinTheRecords show.
const pc98::Key kRollUpKey{keys::kGroupRoll, 6}, kRollDownKey{keys::kGroupRoll, 7};
const pc98::Key kUpKey{keys::kGroupCursor, 2}, kDownKey{keys::kGroupCursor, 5};
const pc98::Key kHomeKey{keys::kGroupCursor, 6};

// What rows 1..23 show after an action: the charge field of each row's record (the tests
// give every record its number as charge), 0 for an empty row, and the attribute codes.
struct Shot {
    // Index 0 is screen row 1, so with the list's top at record t, entry i should be t + i until
    // the records run out.
    std::vector<int32_t> records;
    std::vector<AttributeCode> codes;
    std::string firstRow;  // row 1 as UTF-8, without the blanks after it
    std::string keyRow;    // row 24, the key help, as cell bytes
    bool graphicsShown = true;
};

// Plays key steps, one each time the browser is back at the top of its key loop, and
// ESC after the last; records what the list shows before each step and at the end.
class StepHost : public pc98::Host {
  public:
    struct Step {
        pc98::Key key;
        bool shift = false;
    };
    explicit StepHost(std::vector<Step> steps) : steps_(std::move(steps)) {}

    void keyStateRead(pc98::Machine& m, int group) override {
        // RETURN's group marks the top of the key loop, and a stroke still pending means the last
        // step has not been taken yet. After ESC, done_ stops further shots, so n steps give n + 1
        // shots: the opening view and one after each step.
        if (done_ || group != keys::kGroupReturn || m.strokePending()) return;
        // SHIFT stays down from a step's stroke until the browser polls again, so that it is still
        // held while the stroke is handled; it is released here before the next step sets its own.
        m.setModifier(0, false);
        shots.push_back(Capture(m));
        if (next_ < steps_.size()) {
            const Step& s = steps_[next_++];
            m.setModifier(0, s.shift);
            m.stroke(s.key);
        } else {
            m.stroke(kEscKey);
            done_ = true;
        }
    }
    // A request for a key outside the polled loop gets a stroke at once; it uses up no step and
    // takes no shot.
    void needStroke(pc98::Machine& m) override { m.stroke({1, 0}); }

    std::vector<Shot> shots;

  private:
    static Shot Capture(pc98::Machine& m) {
        Shot s;
        for (int16_t row = 1; row <= 23; ++row) {
            // Bytes 35..39 of a row are the charge field, which loadWindow fills with the record's
            // number. Blanks there give 0, hence 0 for an empty row. A change to the record layout
            // has to be followed here.
            s.records.push_back(PartValue(ReadCells(0, row, 80), 35, 5));
            s.codes.push_back(CellAttributeCode(0, row));
        }
        s.firstRow = pc98::utf8(ReadCells(0, 1, 80));
        // In a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
        // is erased.
        s.firstRow.erase(s.firstRow.find_last_not_of(' ') + 1);
        s.keyRow = ReadCells(0, 24, 80);
        s.graphicsShown = m.graphicsShown();
        return s;
    }
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool done_ = false;
};

class BrowserTest : public accesslog_test::AccessLogTest {
  protected:
    // The window as a tally leaves it: the calls, numbered by their charge, and zeros.
    void loadWindow(std::vector<Call> calls) {
        std::string log;
        for (size_t i = 0; i < calls.size(); ++i) {
            calls[i].yen = int32_t(i + 1);
            log += test_logs::Line(calls[i]);
        }
        // A failed ASSERT returns from this helper alone; the calling test goes on with the window
        // as it stood.
        ASSERT_LE(log.size(), 65536u);
        // Tests load several windows into one machine, so the plane is zeroed first; otherwise the
        // records of a longer log would remain behind a shorter one.
        std::memset(machine->plane(1, 0), 0, 65536);
        std::memcpy(machine->plane(1, 0), log.data(), log.size());
    }
    std::vector<Shot> browse(const std::string& date, std::vector<StepHost::Step> steps) {
        SelectedDate = date;
        StepHost host(std::move(steps));
        machine->setHost(&host);
        BrowseLog();
        // The host is a local of this function, so the machine must let go of it before the
        // return.
        machine->setHost(nullptr);
        return host.shots;
    }
};

// One call of the month for each day given, in that order.
std::vector<Call> CallsOfDays(const std::vector<int>& days) {
    std::vector<Call> calls;
    for (int day : days) {
        Call c;
        c.day = day;
        calls.push_back(c);
    }
    return calls;
}

// {{9, 39}, {10, 30}} gives 39 nines and then 30 tens, so record 40 is the first of the 10th.
std::vector<int> Days(std::initializer_list<std::pair<int, int>> runs) {  // {day, count}
    std::vector<int> days;
    for (auto [day, count] : runs) days.insert(days.end(), size_t(count), day);
    return days;
}

// Rows(1, 10) is 1..10 followed by 13 zeros. Callers cap last at first + 22, as the resize would
// cut off anything longer.
std::vector<int32_t> Rows(int32_t first, int32_t last) {  // rows 1..23 showing first..last
    std::vector<int32_t> rows;
    for (int32_t r = first; r <= last; ++r) rows.push_back(r);
    rows.resize(23, 0);
    return rows;
}

TEST_F(BrowserTest, OpensWithTheSelectedDaysFirstRecordInTheFourthRow) {
    struct Case {
        const char* what;
        std::vector<int> days;
        std::string date;
        int32_t top, total;
    };
    // The top is the first record of the selected or next later day, less 3: 40 gives 37, 31 gives
    // 28, and 3 would give 0 and is held at 1. With no such record it is the last less 25: 100
    // gives 75, and 10 would give -15 and is again held at 1.
    const std::vector<Case> cases = {
        {"record 40 is the first of the 10th", Days({{9, 39}, {10, 30}}), "1995-03-10", 37, 69},
        {"record 1 is of the 2nd", Days({{2, 50}}), "1995-03-02", 1, 50},
        {"record 3 is the first of the 2nd", Days({{1, 2}, {2, 50}}), "1995-03-02", 1, 52},
        {"no record that late: 25 before the last", Days({{1, 100}}), "1995-03-20", 75, 100},
        {"no record of the day: the next later day", Days({{1, 30}, {8, 30}}), "1995-03-06", 28,
         60},
        {"fewer than 23 records, none that late", Days({{1, 10}}), "1995-03-20", 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadWindow(CallsOfDays(c.days));
        const std::vector<Shot> shots = browse(c.date, {});
        ASSERT_EQ(shots.size(), 1u);
        // The last row shows top + 22 unless the records end sooner: 37 gives 59 of 69, while 1
        // with ten records gives 10.
        const int32_t last = c.top + 22 < c.total ? c.top + 22 : c.total;
        EXPECT_EQ(shots[0].records, Rows(c.top, last));
        EXPECT_FALSE(shots[0].graphicsShown);
    }
}

TEST_F(BrowserTest, KeysPageScrollAndJumpWithinTheRecords) {
    loadWindow(CallsOfDays(Days({{1, 92}, {15, 8}})));  // record 93 is the first of the 15th
    const std::vector<StepHost::Step> steps = {
        {kRollUpKey},   {kRollUpKey}, {kRollDownKey}, {kRollDownKey}, {kRollDownKey},
        {kRollDownKey}, {kUpKey},     {kDownKey},     {kDownKey},     {kHomeKey, true},
        {kDownKey},     {kHomeKey},   {kRollDownKey},
    };
    // One more entry than steps, the first being the opening view: 93 - 3 = 90. A page is 23
    // records: 90 + 23 = 113 stops at 100, the last record, which then stands alone in row 1;
    // going back gives 77, 54, 31, 8. SHIFT with HOME jumps to 100, HOME alone to 1, and neither
    // end is passed.
    const std::vector<int32_t> tops = {90, 100, 100, 77, 54, 31, 8, 7, 8, 9, 100, 100, 1, 1};
    const std::vector<Shot> shots = browse("1995-03-15", steps);
    ASSERT_EQ(shots.size(), tops.size());
    for (size_t i = 0; i < tops.size(); ++i) {
        SCOPED_TRACE(i);
        const int32_t last = tops[i] + 22 < 100 ? tops[i] + 22 : 100;
        EXPECT_EQ(shots[i].records, Rows(tops[i], last));
    }
}

TEST_F(BrowserTest, RowsOfTheSelectedDayAreWhiteAndEachDaysLastRowUnderlined) {
    loadWindow(CallsOfDays(Days({{3, 5}, {4, 7}, {5, 20}})));
    const std::vector<Shot> shots = browse("1995-03-03", {{kRollUpKey}});
    // Code 4 is a green row, 7 a white one, and 1000 added underlines it. Index r is record r + 1
    // here, so records 1..5 of the 3rd take 0..4 and the 4th ends at index 11, record 12.
    std::vector<AttributeCode> codes(23, 4);
    for (int r = 0; r < 4; ++r) codes[size_t(r)] = 7;
    codes[4] = 1007;   // last of the 3rd
    codes[11] = 1004;  // last of the 4th
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].codes, codes);
    // From record 24 on: the 5th up to record 32, then empty rows; the last row never
    // underlined.
    std::vector<AttributeCode> paged(23, 4);
    // The page starts at 1 + 23 = 24, so the last record, 32, is at index 8.
    paged[8] = 1004;
    EXPECT_EQ(shots[1].codes, paged);
}

TEST_F(BrowserTest, EmptyMonthShowsAnEmptyGreenListAndClosesAsUsual) {
    loadWindow({});
    const std::vector<Shot> shots =
        browse("1995-03-03", {{kRollUpKey}, {kHomeKey, true}, {kUpKey}});
    // The opening view and one shot for each of the three keys: none of them may move the list
    // when there are no records.
    ASSERT_EQ(shots.size(), 4u);
    for (const Shot& s : shots) {
        EXPECT_EQ(s.records, std::vector<int32_t>(23, 0));
        EXPECT_EQ(s.codes, std::vector<AttributeCode>(23, 4));
    }
}

TEST_F(BrowserTest, HeadingAndKeyHelpFillTheFirstAndLastRows) {
    loadWindow(CallsOfDays(Days({{3, 5}})));
    std::string heading, help;
    AttributeCode headingCode = 0, helpCode = 0;
    SelectedDate = "1995-03-03";
    // A local struct cannot use the test's local variables, so it reaches them through pointers,
    // which must all be set before BrowseLog starts polling.
    struct ReadRows : pc98::Host {
        std::string* heading;
        std::string* help;
        AttributeCode *headingCode, *helpCode;
        void keyStateRead(pc98::Machine& m, int group) override {
            // The heading filled by the first poll also serves as the flag that the rows were read
            // and ESC was sent, so later polls do nothing.
            if (group != keys::kGroupReturn || !heading->empty()) return;
            *heading = ReadCells(0, 0, 80);
            *help = ReadCells(0, 24, 78);
            *headingCode = CellAttributeCode(79, 0);
            *helpCode = CellAttributeCode(79, 24);
            m.stroke(kEscKey);
        }
        void needStroke(pc98::Machine& m) override { m.stroke({1, 0}); }
    } host;
    host.heading = &heading;
    host.help = &help;
    host.headingCode = &headingCode;
    host.helpCode = &helpCode;
    machine->setHost(&host);
    BrowseLog();
    machine->setHost(nullptr);
    std::string expectedHeading =
        pc98::sjis(" アクセス日  時:分:秒 通信時間     料金   ネット名 ＆ 電話番号");
    expectedHeading.resize(80, ' ');
    EXPECT_EQ(heading, expectedHeading);
    // These codes are joined in as raw bytes; just the text around them goes through pc98::sjis.
    const std::string caps[] = {"\xEB\xA6", "\xEB\xB2", "\xEB\xC7\xEB\xC8", "\xEB\xA7\xEB\xA8",
                                "\xEB\xB0\xEB\xB1"};
    const std::string expectedHelp = "  ZUVEL " + pc98::sjis(" 閲覧モード／ ") + caps[0] +
                                     pc98::sjis(":閲覧終、") + caps[1] + pc98::sjis(":先頭（+") +
                                     caps[2] + pc98::sjis(":後尾）、") + caps[3] +
                                     pc98::sjis(":スｸﾛｰﾙ、") + caps[4] + pc98::sjis(":頁替");
    // ReadCells took 78 cells of row 24, so a text of another length could not match; this check
    // tells a wrong expectation from a wrong screen.
    ASSERT_EQ(expectedHelp.size(), 78u);
    EXPECT_EQ(help, expectedHelp);
    EXPECT_EQ(headingCode, 15);
    EXPECT_EQ(helpCode, 16);
}

TEST_F(BrowserTest, MainScreenComesBackUnchanged) {
    loadWindow(CallsOfDays(Days({{3, 40}})));
    ClearScreen(1);
    for (int16_t row = 0; row < 25; ++row) {
        // Colour and the thousands vary by row, row 10 getting 1002 and row 23 getting 2007, so a
        // row restored in the wrong place or without its attributes shows up. Rows 0 and 24 are
        // filled too, as the browser writes its heading and key help there.
        SetPrintAttribute(AttributeCode(row % 8 + (row % 3) * 1000));
        Locate(int16_t(row), row);
        PrintText(pc98::sjis("画面 SCREEN ") + std::to_string(row));
    }
    SetPrintAttribute(-1);
    std::vector<uint8_t> before(machine->textCodes(), machine->textCodes() + 4000);
    // Codes and attributes go into one vector, so that a single comparison covers both.
    before.insert(before.end(), machine->textAttributes(), machine->textAttributes() + 4000);
    browse("1995-03-03", {{kRollUpKey}, {kDownKey}});
    std::vector<uint8_t> after(machine->textCodes(), machine->textCodes() + 4000);
    after.insert(after.end(), machine->textAttributes(), machine->textAttributes() + 4000);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(machine->graphicsShown());
    EXPECT_EQ(machine->drawPage(), 0);
}

TEST_F(BrowserTest, RecordLongerThanARowIsCoveredByTheNextRowsOwnText) {
    std::vector<Call> calls = CallsOfDays(Days({{3, 3}}));
    // The text runs 36 bytes past an 80-byte row and so reaches bytes 35 and 36 of the next,
    // inside the charge field Capture reads. Record 2 reads correctly just when its own text has
    // covered them.
    calls[0].net = std::string(60, 'N');  // 116 bytes
    loadWindow(calls);
    const std::vector<Shot> shots = browse("1995-03-03", {{kDownKey}, {kUpKey}});
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].records, Rows(1, 3));
    EXPECT_EQ(shots[2].records, Rows(1, 3));
}

TEST_F(BrowserTest, RecordRunningToTheKeyHelpStopsBeforeIt) {
    std::vector<Call> calls = CallsOfDays({3});
    loadWindow(calls);
    // The key help beside an ordinary short record is the reference for the long ones.
    const std::string keyRow = browse("1995-03-03", {}).at(0).keyRow;
    // Rows 1..23 hold 1840 bytes; the second name puts a double-byte character on bytes
    // 1840 and 1841.
    for (const std::string& tail : {std::string("NNN"), std::string("\x88\x9fNNN")}) {
        SCOPED_TRACE(tail);
        calls[0].net = std::string(1797, 'N') + tail;
        loadWindow(calls);
        const std::vector<Shot> shots = browse("1995-03-03", {});
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].keyRow, keyRow);
        // The name fills the rows below the first with letters and no digits, so their charge
        // field reads 0 as if they were empty.
        EXPECT_EQ(shots[0].records, Rows(1, 1));
    }
}

TEST_F(BrowserTest, MonthWithMoreRecordsThanTheListHoldsSaysSoInItsLastLine) {
    struct Case {
        const char* what;
        int inWindow;
        int32_t inMonth;  // as the tally counted them
        std::string note;
    };
    // The list holds 999 lines. When records are left out, the note takes a line of its own: 1005
    // records show 998 and leave 7. With 100 in the window and 1200 counted, all 100 show and 1100
    // are left. Exactly 999 fit without a note.
    const std::vector<Case> cases = {
        {"more than 999 in the window", 1005, 1005, "（一覧に入らない記録 7 件）"},
        {"more past the window", 100, 1200, "（一覧に入らない記録 1100 件）"},
        {"exactly 999", 999, 999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Call> calls = CallsOfDays(Days({{3, c.inWindow}}));
        for (Call& call : calls) call.net = "N";  // 59-byte lines: 1005 fit the window
        loadWindow(calls);
        // Set apart from the window's contents, so that the count can exceed the records loaded.
        MonthRecordCount = c.inMonth;
        const std::vector<Shot> shots = browse("1995-03-03", {{kHomeKey, true}});
        ASSERT_EQ(shots.size(), 2u);
        const int32_t lastRecord = c.inWindow > 999 ? 998 : c.inWindow;
        // SHIFT with HOME brings the last line to row 1. If that is the note, the field reads 0,
        // as the note takes at most 30 bytes and ends before byte 35; without a note it is record
        // 999.
        EXPECT_EQ(shots[1].records[0], c.note.empty() ? lastRecord : 0);
        if (!c.note.empty()) {
            EXPECT_EQ(shots[1].firstRow, c.note);
        }
        EXPECT_EQ(shots[0].records, Rows(1, 23));
    }
}

}  // namespace
