// The record format: the month key, the fields of a record and the scan over the window.
#include "accesslog/record.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "accesslog/logs.h"
#include "graphics/pages.h"
#include "support/fixture.h"

using testing_support::MachineTest;

namespace {

// Month key of the default test_logs::Call, March 1995, so every line built by CallOn() starts
// with it unless the test changes the month. Its length of six bytes enters the distances worked
// out in the window tests below.
const std::string kKey = "95/03/";

// The key keeps the last two year digits and the month, with a slash after each; the day and the
// century drop out, so 2001-12-31 gives 01/12/.
TEST(MonthKey, IsTheYearAndMonthDigitsWithSlashes) {
    EXPECT_EQ(MonthKey("1995-03-07"), "95/03/");
    EXPECT_EQ(MonthKey("2001-12-31"), "01/12/");
}

// A record text and the fields expected from it. Fields the text is too short to hold are expected
// as 0 or an empty name.
struct FieldCase {
    const char* what;
    std::string text;
    int16_t day, startHour;
    int32_t seconds, yen;
    std::string netName;
};

TEST(ParseRecord, ReadsEveryFieldByItsRule) {
    // 0x83 is a Shift-JIS lead byte. Here it is the 20th byte of the name, so a cut at 20 bytes
    // would keep half a character; the case expects the 19 plain bytes alone.
    const std::string lead19 = std::string(19, 'N') + "\x83\x41";   // byte 20 leads
    const std::string whole20 = std::string(18, 'N') + "\x83\x41";  // bytes 19, 20 one char
    // 42 bytes, the columns in front of the net name: date at 0, start time at 13, connection time
    // at 22, yen ending at 38, name from 42. The connection time 00:18:32 is 18 * 60 + 32 = 1112
    // seconds. The case cut to 41 bytes therefore ends just before the name begins.
    const std::string head = "95/03/07     23:41:05 00:18:32      240   ";
    // Numbers are read from the front of their field up to the first byte that does not fit. In
    // the case of blanks and signs, "0A", " 1" and "+2" give 0, 1 and 2, so 62 seconds, and the
    // yen field "1 2" gives 1. With a colon for a digit, "3:" gives 3, so 18 * 60 + 3 = 1083.
    const std::vector<FieldCase> cases = {
        {"example", head + "SAMPLE-NET[00-0000-0000]", 7, 23, 1112, 240, "SAMPLE-NET"},
        {"key alone", "95/03/", 0, 0, 0, 0, ""},
        {"cut inside the start time", "95/03/31     09:4", 31, 9, 0, 0, ""},
        {"ends before the net name", head.substr(0, 41), 7, 23, 1112, 240, ""},
        {"net field begins with [", head + "[03-1234-5678]", 7, 23, 1112, 240, ""},
        {"blank before [ is kept", head + "ABC [03]", 7, 23, 1112, 240, "ABC "},
        {"no telephone number", head + "PLAIN", 7, 23, 1112, 240, "PLAIN"},
        {"[ between quotes is not the cut", head + "\"A[B\"C[03]", 7, 23, 1112, 240, "\"A[B\"C"},
        {"[ as a second byte is not the cut", head + "\x83[B[03]", 7, 23, 1112, 240, "\x83[B"},
        {"quotes after a double-byte character", head + "\x83\x41\"[\"C[03]", 7, 23, 1112, 240,
         "\x83\x41\"[\"C"},
        {"half-width katakana before [", head + "\xB1\xB2[03]", 7, 23, 1112, 240, "\xB1\xB2"},
        {"a quote left open hides every [", head + "\"AB[03]", 7, 23, 1112, 240, "\"AB[03]"},
        {"25 characters cut to 20", head + std::string(25, 'Q'), 7, 23, 1112, 240,
         std::string(20, 'Q')},
        {"20th byte leads: 19 bytes", head + lead19 + "[03]", 7, 23, 1112, 240,
         std::string(19, 'N')},
        {"double-byte character at 19 and 20 kept", head + whole20 + "ZZ", 7, 23, 1112, 240,
         whole20},
        {"hours of connection", "95/03/02     00:00:00 02:00:05        5   X", 2, 0, 7205, 5, "X"},
        {"blanks and signs in whole fields", "95/03/ 7     -3:41:05 0A: 1:+2      1 2   N", 7, -3,
         62, 1, "N"},
        {"a colon for a digit", "95/03/07     2::41:05 00:18:3:      240   N", 7, 2, 1083, 240,
         "N"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LogRecord r = ParseRecord(c.text);
        EXPECT_EQ(r.day, c.day);
        EXPECT_EQ(r.startHour, c.startHour);
        EXPECT_EQ(r.durationSeconds, c.seconds);
        EXPECT_EQ(r.chargeYen, c.yen);
        EXPECT_EQ(r.netName, c.netName);
    }
}

// The slashes are dropped and the text stays eight bytes long, also when the record ends before
// its day.
TEST(ParseRecord, DateTextIsTheSixDigitsAndTwoBlanks) {
    EXPECT_EQ(ParseRecord("95/03/07     23:41:05").dateText, "950307  ");
    EXPECT_EQ(ParseRecord("95/03/").dateText.size(), 8u);
}

// The window in graphics page 1, holding `log` and zeros after it.
class WindowTest : public MachineTest {
  protected:
    // Puts a log into the window for the searches. FindNextRecord is passed no window, so the draw
    // page has to be the page written here. A log longer than 65536 bytes is cut there.
    void load(const std::string& log) {
        uint8_t* window = machine->memory().plane(1, 0);  // planes B and R run on as one window
        // Clearing first keeps records of the case before from being found again, and gives a log
        // without a last line end the NUL that ends its record.
        std::memset(window, 0, kLogWindowBytes);
        std::memcpy(window, log.data(), log.size() < 65536 ? log.size() : 65536);
        SetDrawPage(1);
    }
    // Collects the record texts as a reader of the log would, giving each newPos back as the next
    // start. newPos lies one byte past the record's first byte, not past its end, so a key inside
    // a record's own text starts another record.
    std::vector<std::string> scan() {
        std::vector<std::string> records;
        int32_t pos = 0, newPos = 0;
        std::string text;
        while (FindNextRecord(kKey, pos, newPos, text)) {
            records.push_back(text);
            // A position that stood still would find the same record for ever.
            EXPECT_GT(newPos, pos);
            pos = newPos;
        }
        return records;
    }
    // The window's marks answer as FindWindowRecord does, from record to record as the tally
    // goes and from every position, for the fields as the tally asks them and for whole
    // records.
    void expectMarksFindAsTheSearch(const std::string& key) {
        const uint8_t* window = machine->memory().plane(1, 0);
        const KeySearch search = MakeKeySearch(key);
        WindowKeyMarks marks;
        // First pass, from record to record: the marks are made anew for each length limit, and
        // each answer must equal the direct search's in both position and length.
        for (int32_t longest : {kRecordFieldBytes, kLogWindowBytes}) {
            marks.Mark(window, search);
            int32_t newPos = 0, length = 0, markedPos = 0, markedLength = 0;
            for (int32_t pos = 0; FindWindowRecord(window, search, pos, newPos, length, longest);
                 pos = newPos) {
                ASSERT_TRUE(marks.Find(pos, markedPos, markedLength, longest)) << pos;
                ASSERT_EQ(std::pair(markedPos, markedLength), std::pair(newPos, length)) << pos;
            }
            EXPECT_FALSE(marks.Find(newPos, markedPos, markedLength, longest));
        }
        // Second pass: one marking now has to serve both limits and every start position,
        // including the step back to 0 for the second limit.
        marks.Mark(window, search);
        for (int32_t longest : {kRecordFieldBytes, kLogWindowBytes}) {
            for (int32_t pos = 0; pos < kLogWindowBytes; ++pos) {
                int32_t newPos = -1, length = -1, markedPos = -1, markedLength = -1;
                const bool found = FindWindowRecord(window, search, pos, newPos, length, longest);
                ASSERT_EQ(marks.Find(pos, markedPos, markedLength, longest), found) << pos;
                // Position and length are compared only for a hit; what a failed search leaves in
                // them is not part of the check.
                if (found) {
                    ASSERT_EQ(std::pair(markedPos, markedLength), std::pair(newPos, length)) << pos;
                }
            }
        }
    }
};

// A call of March 1995 on the given day; all other fields keep the defaults of Call.
test_logs::Call CallOn(int day) {
    test_logs::Call c;
    c.day = day;
    return c;
}

// The next key must lie whole within the 256 bytes from one byte behind the record's start. After
// a record at 0 that is bytes 1 to 256: a key at 251 ends at 256 and is found, one at 252 ends at
// 257 and is missed, which also ends the scan.
TEST_F(WindowTest, FindsRecordsAcrossOtherLinesWithinTheirReach) {
    const std::string first = test_logs::Line(CallOn(1));
    const std::string second = test_logs::Line(CallOn(2));
    test_logs::Call other = CallOn(28);
    other.month = 2;
    const std::string otherLine = test_logs::Line(other);  // 60 bytes and more of February
    struct Case {
        const char* what;
        std::string log;
        size_t records;
    };
    // A default line is 68 bytes, so with one February line between, the second record begins at
    // 136, within reach; with 300 bytes between it begins at 368, out of reach.
    const std::vector<Case> cases = {
        {"a line of another month between", first + otherLine + second, 2},
        {"300 bytes of other text between", first + std::string(298, '-') + "\r\n" + second, 1},
        {"next key 251 bytes on", kKey + std::string(243, 'x') + "\r\n" + second, 2},
        {"next key 252 bytes on", kKey + std::string(244, 'x') + "\r\n" + second, 1},
        {"heading in front", "ACCESS LOG\r\n" + first, 1},
        {"key inside a net name starts a record", "95/03/01 NET95/03/09\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.log);
        EXPECT_EQ(scan().size(), c.records);
    }
}

// CR, LF and NUL end a record, except as the second byte of a double-byte character. A lead byte
// takes whatever follows it: in 0x83 CR LF the CR belongs to the pair and the LF ends the record.
TEST_F(WindowTest, RecordEndsAtTheFirstLineEndThatIsNoSecondByte) {
    struct Case {
        const char* what;
        std::string log;
        std::string record;
    };
    // The NUL case gives its length, 12, because a string made from the bare literal would stop at
    // the NUL.
    const std::vector<Case> cases = {
        {"key and CR LF", "95/03/\r\n", "95/03/"},
        {"LF alone", "95/03/07 A\nB", "95/03/07 A"},
        {"NUL", std::string("95/03/07 A\0B", 12), "95/03/07 A"},
        {"lone lead byte takes the CR", "95/03/07 A\x83\r\nB\r\n", "95/03/07 A\x83\r"},
        {"lead byte with a second byte that is LF", "95/03/07 \x88\n\xE0\rX\r\n",
         "95/03/07 \x88\n\xE0\rX"},
        {"end of the data", "95/03/07 LAST", "95/03/07 LAST"},
        {"a tab and other control bytes are no line end", "95/03/07\tA\x01\x0C B\r\n",
         "95/03/07\tA\x01\x0C B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.log);
        const std::vector<std::string> records = scan();
        // Stops the test before records[0] is read from an empty list.
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0], c.record);
    }
}

TEST_F(WindowTest, RecordEndIsFoundWhereverItFallsInTheWalk) {
    // Moves the end one byte at a time over twenty positions, so a walk that takes several bytes a
    // step meets it at different places within a step.
    for (size_t plain = 0; plain < 20; ++plain) {
        SCOPED_TRACE(plain);
        const std::string text = kKey + std::string(plain, 'x');
        for (char end : {'\r', '\n', '\0'}) {
            load(text + end + "REST\r\n");
            ASSERT_EQ(scan().at(0), text);
        }
        load(text + "\x81\r\nREST\r\n");  // the lead byte's pair is lead and CR
        ASSERT_EQ(scan().at(0), text + "\x81\r");
        // Two pairs, 0x81 0x40 and 0x9F LF, must both be stepped over before the CR ends the
        // record. The literals are kept apart because "a" and "b" are hex digits and would be read
        // into the escape before them.
        load(text + "\x81\x40" + "ab\x9F\n" + std::string(plain, 'y') + "\r\n");
        ASSERT_EQ(scan().at(0), text + "\x81\x40" + "ab\x9F\n" + std::string(plain, 'y'));
    }
}

// Where each record of a scan begins, by the plain rule: the first key in the 256 bytes
// from one byte behind the record before, all its bytes in the window.
std::vector<int32_t> PlainStarts(const std::string& window, const std::string& key) {
    std::vector<int32_t> starts;
    for (int32_t pos = 0;;) {
        // The text is cut at the end of the reach, so a key that only begins within it does not
        // count. Cutting from 0 keeps the found positions those of the window.
        const size_t end = std::min<size_t>(size_t(pos) + 256, window.size());
        const size_t at = window.substr(0, end).find(key, size_t(pos));
        if (at == std::string::npos) return starts;
        starts.push_back(int32_t(at));
        // One byte on, not one key on, so overlapping keys each count: "12/12/12/" gives 0 and 3
        // for the key "12/12/".
        pos = int32_t(at) + 1;
    }
}

TEST_F(WindowTest, RecordsBeginWhereThePlainSearchFindsTheKeyAlsoWhereKeysOverlap) {
    // Bytes of keys that overlap themselves ("12/12/12/" holds a key at 0 and at 3) and of
    // others, densely and sparsely, up to the window's end.
    struct Case {
        const char* what;
        std::string key, bytes;
        size_t spread;  // filler bytes between the pieces, at most
    };
    const std::vector<Case> cases = {
        {"dense, overlapping key", "12/12/", "12/ 12/\r", 2},
        {"sparse, overlapping key", "12/12/", "12/12/12/\r", 300},
        {"dense, plain key", "95/03/", "95/03/\r\n", 3},
        {"key of one repeated byte", "//////", "/x", 2},
        {"key longer than a word", "95/03/07/", "95/03/07/\r\n x", 40},
        // Records of whole fields, keys and their pieces in and just after them.
        {"fields whole, keys about their end", "95/03/", "x/ 95", 70},
        {"fields whole or cut, keys about their end", "95/03/", "x/\r 5", 66},
    };
    // The fixed seed makes a failure repeatable. It is not set back between cases, so adding or
    // reordering cases changes the bytes of those after them.
    uint32_t seed = 1;
    // A linear congruential generator whose unsigned product wraps at 32 bits. The division drops
    // the low 16 bits, which repeat in short cycles and would make poor small numbers.
    auto next = [&seed](size_t n) { return (seed = seed * 1103515245u + 12345u) / 65536 % n; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string window;
        while (window.size() < size_t(kLogWindowBytes)) {
            // A piece is the first one to all bytes of the key, so broken keys stand among whole
            // ones; after it comes a run of one filler byte, possibly empty.
            window += c.key.substr(0, 1 + next(c.key.size()));
            window += std::string(next(c.spread + 1), c.bytes[next(c.bytes.size())]);
        }
        window.resize(size_t(kLogWindowBytes) - next(4));  // zeros after it, or none
        load(window);
        // Brings the copy to the full window with the same zeros load() leaves, so both searches
        // see equal bytes.
        window.resize(size_t(kLogWindowBytes), '\0');
        // The starts are taken as newPos - 1, the first byte of each record, to compare with
        // PlainStarts.
        std::vector<int32_t> starts;
        int32_t pos = 0, newPos = 0;
        std::string text;
        while (FindNextRecord(c.key, pos, newPos, text)) starts.push_back((pos = newPos) - 1);
        EXPECT_EQ(starts, PlainStarts(window, c.key));
        expectMarksFindAsTheSearch(c.key);
    }
}

TEST_F(WindowTest, TheNextRecordIsFoundWhereverItBeginsInOrAfterARecordsFields) {
    // A record, a key (or a lone anchor) at each offset within its fields and past them,
    // and one more key further on; the same after a line end within the fields.
    std::string window;
    // The size is checked before each round only. A round adds at most 3 * (448 + 6 * 6) = 1452
    // bytes, so the text stays below the window's 65536.
    for (int second = 1; second <= 90 && window.size() < 60000; ++second) {
        for (int third : {62, 66, 70, 77, 78, 95}) {
            for (const char* piece : {"95/03/", "/", "\r\n"}) {
                // Leaves room for the longest piece, six bytes; without this the filler count
                // below could turn negative and, as size_t, huge.
                if (third <= second + 6) continue;
                // The piece lands at offset second + 5, directly behind the key when second is 1.
                // The filler makes up for the piece's length, so the next record begins at offset
                // third + 6 whichever piece is used: 68 for 62.
                window += kKey + std::string(size_t(second - 1), 'x') + piece;
                window += std::string(size_t(third - second - int(std::strlen(piece)) + 1), 'y');
            }
        }
    }
    load(window);
    window.resize(size_t(kLogWindowBytes), '\0');
    std::vector<int32_t> starts;
    int32_t pos = 0, newPos = 0;
    std::string text;
    while (FindNextRecord(kKey, pos, newPos, text)) starts.push_back((pos = newPos) - 1);
    EXPECT_EQ(starts, PlainStarts(window, kKey));
    expectMarksFindAsTheSearch(kKey);
}

TEST_F(WindowTest, RecordAtTheWindowsEndStopsThere) {
    load(std::string(65536 - 10, 'x') + "95/03/ABCD");  // no line end before the window's end
    int32_t newPos = 0;
    std::string text;
    // The key begins at 65526, and the reach from 65400 would run past the window, so the search
    // has to stop at the window's end. The record's text stops there too, without a line end.
    ASSERT_TRUE(FindNextRecord(kKey, 65400, newPos, text));
    EXPECT_EQ(newPos, 65536 - 9);
    EXPECT_EQ(text, "95/03/ABCD");
    EXPECT_FALSE(FindNextRecord(kKey, newPos, newPos, text));
    expectMarksFindAsTheSearch(kKey);
    load(std::string(65536 - 5, 'x') + "95/03");  // the key's last byte would lie past it
    EXPECT_FALSE(FindNextRecord(kKey, 65400, newPos, text));
    expectMarksFindAsTheSearch(kKey);
}

}  // namespace
