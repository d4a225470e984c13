// The month tally. The month is found in the log (accesslog/monthsearch.h), its data is read
// into the log window in graphics page 1, and every record is added into the tally arrays
// while the progress shows on the text screen.
//
// A month longer than the window is read on in further windows, and the window is left
// holding the month's first 65536 bytes for the browser.
// Records whose day is not 1..31 or whose start hour is not 0..23 are counted and shown
// but not added; from the 99th net name of a month on, all further names share net 99,
// whose table entry then reads as the others.
#include "accesslog/tally.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "accesslog/accesslog.h"
#include "accesslog/monthsearch.h"
#include "accesslog/record.h"
#include "graphics/pages.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "stats/stats.h"
#include "textscreen/output.h"
#include "util/calendar.h"
#include "util/files.h"
#include "util/strings.h"

namespace {

constexpr int16_t kNoClass = -1;

// Day class of each day of the month being tallied, kNoClass until asked.
int16_t gDayClasses[kDays];
// Where each net's name lies in NetNameTable, for the look-up of a record's net.
struct NetEntry {
    size_t at = 0;      // offset of the name in NetNameTable
    size_t length = 0;  // bytes of the name
    uint32_t hash = 0;  // NameHash of the name
};
NetEntry gNetEntries[kNets];
// The nets by name hash, open addressed (net 0: a free slot), so that a record finds its net
// in a probe or two rather than by walking all nets of the month.
constexpr uint32_t kNetSlots = 256;  // a power of two, over twice the nets
int16_t gNetSlots[kNetSlots];
// Whether net 99 has become the others.
bool gOthersNamed = false;
// The name field of each net whose name ended at a "[" in a whole record: its bytes and the
// mask of the name's bytes and the "[" (NameField), and whether it has them.
struct NetPattern {
    NameField bytes{}, mask{};
    bool known = false;
};
NetPattern gNetPatterns[kNets];
// The nets with a pattern by the first four bytes of the name field, open addressed (net 0:
// a free slot), so that most records find their net without walking their name.
int16_t gPatternSlots[kNetSlots];
// Names shorter than this leave bytes of the telephone number in those four.
constexpr size_t kPatternNameBytes = 3;

uint32_t PatternSlot(const NameField& field) {
    return uint32_t(field.words[0]) * 0x9E3779B1u >> 24 & (kNetSlots - 1);
}

const std::string& OthersLabel() {
    static const std::string label = pc98::sjis("その他");
    return label;
}

void Add(int32_t& total, int32_t value) {
    total = int32_t(uint32_t(total) + uint32_t(value));
}
void Count(int16_t& total) {
    total = int16_t(total + 1);
}

bool IsDigit(uint8_t b) {
    return b >= '0' && b <= '9';
}

// Whether the record's day is two digits, as nearly every record's is: its date, and so its
// day's class, is then that of every such record of its day, the key being the month's.
bool TwoDigitDay(std::string_view text) {
    return text.size() >= 8 && IsDigit(uint8_t(text[6])) && IsDigit(uint8_t(text[7]));
}

// Whether the record's day is a working day; `text` is the record's. A day of two digits
// keeps its class for the month's later records.
bool IsWorkingDay(const LogRecord& r, std::string_view text) {
    static std::string dateText, displayText;
    const bool twoDigits = TwoDigitDay(text);
    if (twoDigits && gDayClasses[r.day] != kNoClass) return gDayClasses[r.day] == kWorkingDay;
    ReadRecordDate(text, dateText);
    int16_t status = 0, selector = 2;
    DayInfo(status, selector, dateText, displayText);
    const int16_t dayClass = int16_t(status & 0xFF);
    if (twoDigits) gDayClasses[r.day] = dayClass;
    return dayClass == kWorkingDay;
}

// A hash of a net name from its length and its first and last eight bytes (four for a name
// under eight, each byte under four): a few loads and two products, as every record asks it.
// Names alike in those bytes share a slot chain, and the full compare tells them apart.
uint32_t NameHash(std::string_view name) {
    const char* p = name.data();
    const size_t n = name.size();
    uint64_t first = 0, last = 0;
    if (n >= 8) {
        std::memcpy(&first, p, 8);
        std::memcpy(&last, p + n - 8, 8);
    } else if (n >= 4) {
        uint32_t a = 0, b = 0;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        first = a;
        last = b;
    } else {
        for (size_t i = 0; i < n; ++i) first = first << 8 | uint8_t(p[i]);
    }
    const uint64_t h = (first ^ n) * 0x9E3779B97F4A7C15u ^ last * 0xFF51AFD7ED558CCDu;
    return uint32_t(h ^ (h >> 32));
}

// Whether the n bytes at a and b are the same: a name of 8 to 24 bytes (a net name has at
// most 20) is compared in three overlapping words, inline, rather than by a library call
// per record.
bool SameName(const char* a, const char* b, size_t n) {
    if (n < 8 || n > 24)
        return n == 0 || std::memcmp(a, b, n) == 0;  // an empty name may lie nowhere
    auto word = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    const size_t middle = n > 16 ? 8 : n - 8;
    return word(a) == word(b) && word(a + middle) == word(b + middle) &&
           word(a + n - 8) == word(b + n - 8);
}

// The net number of a name, given a new number (or net 99, the others) when it is new. The
// names are compared by their hashes first, then byte for byte in NetNameTable.
int16_t NetNumber(std::string_view name) {
    const uint32_t hash = NameHash(name);
    uint32_t slot = hash & (kNetSlots - 1);
    for (; gNetSlots[slot] != 0; slot = (slot + 1) & (kNetSlots - 1)) {
        const int16_t net = gNetSlots[slot];
        const NetEntry& e = gNetEntries[net];
        if (e.hash == hash && e.length == name.size() &&
            SameName(NetNameTable.data() + e.at, name.data(), e.length)) {
            return net;
        }
    }
    if (NextNetIndex > kOthersNet) {
        NetEntry& others = gNetEntries[kOthersNet];
        if (!gOthersNamed) {
            NetNameTable.resize(others.at);
            NetNameTable += OthersLabel();
            NetNameTable += '\0';
            others = {};  // matches no name: every later new name comes here
            gOthersNamed = true;
        }
        return kOthersNet;
    }
    const int16_t net = NextNetIndex;
    NetNameTable += char(net);
    gNetEntries[net] = {NetNameTable.size(), name.size(), hash};
    gNetSlots[slot] = net;
    NetNameTable += name;
    NetNameTable += '\0';
    NextNetIndex = int16_t(net + 1);
    return net;
}

// A record adds into its day's entries alone; day 0, the month's, is their sum, added once
// the month is scanned (AddMonthTotals): the sums wrap alike in any order.
void AddToBand(int band, const LogRecord& r) {
    Add(BandDayCharge[band][r.day], r.chargeYen);
    Add(BandDaySeconds[band][r.day], r.durationSeconds);
    ++BandDayCallCount[band][r.day];
}

// Whether calls of a start hour fall in a band on a working day or a day off: band 0 takes
// every hour, band 1 the night's (23 to 6), band 2 the night's, 7, 22 and a day off's all.
bool InBand(int band, int hour, bool workingDay) {
    const bool night = hour <= 6 || hour == 23;
    return band == 0 || (band == 1 && night) ||
           (band == 2 && (night || hour == 7 || hour == 22 || !workingDay));
}

// The charges, seconds and calls of the month's records whose day is two digits, by start
// hour and day: their day's class is one for all of them, so the bands' entries (and the
// hours' seconds) are sums of these, added once the month is scanned (AddHourTotals), rather
// than three bands' entries a record.
int32_t gHourDayCharge[kHours][kDays], gHourDaySeconds[kHours][kDays], gHourDayCalls[kHours][kDays];

void AddHourTotals() {
    for (int day = 1; day < kDays; ++day) {
        const bool workingDay = gDayClasses[day] == kWorkingDay;  // known where it has calls
        for (int hour = 0; hour < kHours; ++hour) {
            Add(HourDaySeconds[hour][day], gHourDaySeconds[hour][day]);
            for (int band = 0; band < kBands; ++band) {
                if (!InBand(band, hour, workingDay)) continue;
                Add(BandDayCharge[band][day], gHourDayCharge[hour][day]);
                Add(BandDaySeconds[band][day], gHourDaySeconds[hour][day]);
                Add(BandDayCallCount[band][day], gHourDayCalls[hour][day]);
            }
        }
    }
}

// Adds each entry of days 1..31 into day 0's of the same band, hour or net.
void AddMonthTotals() {
    for (int day = 1; day < kDays; ++day) {
        for (int band = 0; band < kBands; ++band) {
            Add(BandDayCharge[band][0], BandDayCharge[band][day]);
            Add(BandDaySeconds[band][0], BandDaySeconds[band][day]);
            Add(BandDayCallCount[band][0], BandDayCallCount[band][day]);
        }
        for (int hour = 0; hour < kHours; ++hour)
            Add(HourDaySeconds[hour][0], HourDaySeconds[hour][day]);
        for (int net = 0; net < kNets; ++net) {
            Add(DayNetSeconds[0][net], DayNetSeconds[day][net]);
            Add(DayNetCharge[0][net], DayNetCharge[day][net]);
            Add(DayNetCallCount[0][net], DayNetCallCount[day][net]);
        }
    }
}

// The net of the record read from `text`: a whole record whose name field shows a net's
// pattern has that net's name; any other record's name is walked and looked up (and its
// net's pattern kept where it has one).
int16_t RecordNet(std::string_view text) {
    const bool whole = text.size() == size_t(kRecordFieldBytes);
    if (whole) {
        const NameField field = NameFieldIn(text);
        for (uint32_t slot = PatternSlot(field); gPatternSlots[slot] != 0;
             slot = (slot + 1) & (kNetSlots - 1)) {
            const int16_t net = gPatternSlots[slot];
            const NetPattern& p = gNetPatterns[net];
            uint64_t differ = 0;
            for (int i = 0; i < 3; ++i)
                differ |= (field.words[i] ^ p.bytes.words[i]) & p.mask.words[i];
            if (differ == 0) return net;
        }
    }
    // The name where it lies in the window: no copy of it a record, and a copy that fresh
    // would stall the loads that hash and compare it.
    const std::string_view name = NetNameIn(text);
    const int16_t net = NetNumber(name);
    NetPattern& p = gNetPatterns[net];
    if (whole && net != kOthersNet && !p.known && name.size() >= kPatternNameBytes &&
        NameEndsAtBracket(text, name)) {
        p = {NameFieldIn(text), NameFieldMask(name.size() + 1), true};
        uint32_t slot = PatternSlot(p.bytes);
        while (gPatternSlots[slot] != 0) slot = (slot + 1) & (kNetSlots - 1);
        gPatternSlots[slot] = net;
    }
    return net;
}

// Adds a record read from `text`.
void AddRecord(const LogRecord& r, std::string_view text) {
    if (r.day < 1 || r.day >= kDays || r.startHour < 0 || r.startHour >= kHours) return;
    const int16_t net = RecordNet(text);
    Add(DayNetSeconds[r.day][net], r.durationSeconds);
    Add(DayNetCharge[r.day][net], r.chargeYen);
    ++DayNetCallCount[r.day][net];
    if (TwoDigitDay(text)) {
        if (gDayClasses[r.day] == kNoClass) IsWorkingDay(r, text);  // the day's class, kept
        Add(gHourDayCharge[r.startHour][r.day], r.chargeYen);
        Add(gHourDaySeconds[r.startHour][r.day], r.durationSeconds);
        ++gHourDayCalls[r.startHour][r.day];
        return;
    }
    Add(HourDaySeconds[r.startHour][r.day], r.durationSeconds);
    for (int band = 0; band < kBands; ++band)
        if (InBand(band, r.startHour, band < 2 || IsWorkingDay(r, text))) AddToBand(band, r);
}

void ShowProgressLabels(int32_t monthStart) {
    static const std::string tallying = pc98::sjis("月データ集計中");
    static const std::string calls = pc98::sjis("通信回数  ＝");
    static const std::string position = pc98::sjis("位置 Byte ＝");
    static const std::string volume = pc98::sjis("容量 Byte ＝");
    SetPrintAttribute(attr::kYellow + attr::kBlink);
    Locate(12, 14);
    PrintPlain(tallying);
    SetPrintAttribute(attr::kKeep);
    FillAttributes(4, 20, 35, 20, attr::kCyan);
    Locate(9, 16);
    PrintText(calls);
    Locate(9, 17);
    PrintText(position + DecimalText(monthStart + 1));
    Locate(9, 18);
    PrintText(volume);
}

// The running count and position of the progress display.
void ShowProgress(int16_t count, int32_t position) {
    Locate(21, 16);
    PrintText(DecimalText(count));
    Locate(21, 18);
    PrintText(DecimalText(position));
}

// Scans the month from the window just loaded, by the log's last read, with its first
// `loaded` bytes, reading on past the window while the records go on, and leaves the window
// holding the month's first bytes. Those are kept aside before the first read on and copied
// back at the end, rather than read once more. Each record is found by the window's marks
// of the key (made again after each read on) and read where it lies in the window, its
// length walked only as far as its fields go. A record cut short of its fields
// by the window's end is read again from its start in the next window; every other read on
// starts over 65000 bytes further on, so the month costs reads in proportion to its bytes
// whatever its records look like. The count and position show every 64th record, a pace a
// person can follow, and after the last.
void ScanMonth(const KeySearch& key, int32_t loaded) {
    constexpr int16_t kProgressEvery = 64;
    static LogRecord record;
    static std::vector<uint8_t> firstWindow;
    static const std::string star = "*";
    // The days whose mark stands in the progress: nothing else writes to its row during the
    // scan, so a day's later records leave it as it is.
    bool marked[kDays] = {};
    uint8_t* window = WindowBytes();
    static WindowKeyMarks marks;  // 8 KB, kept off the stack
    if (window) marks.Mark(window, key);
    bool more = loaded == kLogWindowBytes;  // the log may go on past the window
    int32_t shift = 0;                      // month bytes before the window's first byte
    // The window's bytes from offset on begin the next window, and the log's bytes after
    // them follow on from the last read's end: no seek back, and the read one DOS read.
    auto readOn = [&](int32_t offset) {
        if (shift == 0) firstWindow.assign(window, window + kLogWindowBytes);
        shift += offset;
        const int32_t kept = kLogWindowBytes - offset;
        std::memmove(window, window + offset, size_t(kept));
        const int32_t read = ReadLogOn(kept, offset);
        const int32_t filled = read < 0 ? 0 : kept + read;  // a failed read leaves nothing
        more = filled == kLogWindowBytes;
        window = WindowBytes();
        // The window holds zeros after the log's end; a full read leaves nothing to clear.
        if (window && !more) std::memset(window + filled, 0, size_t(kLogWindowBytes - filled));
        if (window) marks.Mark(window, key);
    };
    int16_t count = 0;
    int32_t pos = 0, last = 0;  // last: the position of the latest record
    while (window) {
        if (more && pos + kRecordSearchBytes > kLogWindowBytes) {
            readOn(pos);
            pos = 0;
        }
        int32_t newPos = 0, length = 0;
        if (!marks.FindFields(pos, newPos, length, record)) break;
        if (more && newPos > 1 && newPos - 1 + length == kLogWindowBytes) {
            readOn(newPos - 1);  // the record goes on past the window: read it whole
            pos = 0;
            continue;
        }
        const std::string_view text(reinterpret_cast<const char*>(window) + newPos - 1,
                                    size_t(length));
        if (record.day >= 1 && record.day < kDays && !marked[record.day]) {
            Locate(int16_t(record.day + 3), 20);
            PrintPlain(star);
            marked[record.day] = true;
        }
        Count(count);
        ++MonthRecordCount;
        if (count % kProgressEvery == 0 && TallyDrawn) ShowProgress(count, shift + newPos);
        last = shift + newPos;
        AddRecord(record, text);
        pos = newPos;
    }
    if (count % kProgressEvery != 0 && TallyDrawn) ShowProgress(count, last);
    AddHourTotals();
    AddMonthTotals();
    SetScreenCallCounters();
    if (uint8_t* first = shift != 0 ? WindowBytes() : nullptr)
        std::memcpy(first, firstWindow.data(), firstWindow.size());
}

}  // namespace

void SetScreenCallCounters() {
    for (int band = 0; band < kBands; ++band)
        for (int day = 0; day < kDays; ++day)
            BandDayCalls[band][day] = int16_t(BandDayCallCount[band][day]);
    for (int day = 0; day < kDays; ++day)
        for (int net = 1; net < NextNetIndex && net < kNets; ++net)
            DayNetCalls[day][net] = int16_t(DayNetCallCount[day][net]);
}

void ClearTally() {
    std::memset(BandDayCalls, 0, sizeof BandDayCalls);
    std::memset(BandDayCharge, 0, sizeof BandDayCharge);
    std::memset(BandDaySeconds, 0, sizeof BandDaySeconds);
    std::memset(HourDaySeconds, 0, sizeof HourDaySeconds);
    std::memset(DayNetCalls, 0, sizeof DayNetCalls);
    std::memset(DayNetCharge, 0, sizeof DayNetCharge);
    std::memset(DayNetSeconds, 0, sizeof DayNetSeconds);
    std::memset(BandDayCallCount, 0, sizeof BandDayCallCount);
    std::memset(DayNetCallCount, 0, sizeof DayNetCallCount);
    // The net table goes with the arrays, so that a month not found shows no names of the
    // month before.
    NetNameTable.assign(1, '\0');
    NextNetIndex = 1;
    MonthRecordCount = 0;
    gOthersNamed = false;
    std::memset(gNetSlots, 0, sizeof gNetSlots);
    std::memset(gPatternSlots, 0, sizeof gPatternSlots);
    for (NetPattern& p : gNetPatterns) p = {};
    for (int16_t& c : gDayClasses) c = kNoClass;
    std::memset(gHourDayCharge, 0, sizeof gHourDayCharge);
    std::memset(gHourDaySeconds, 0, sizeof gHourDaySeconds);
    std::memset(gHourDayCalls, 0, sizeof gHourDayCalls);
}

void TallyMonth() {
    SelectedDay = int16_t(PartValue(SelectedDate, 9, 2));
    const std::string key = MonthKey(SelectedDate);
    if (TallyDrawn) {
        ShowStatistics(modes::kDayAxis);
        Locate(1, 11);
        PrintPlain("****");
        Locate(31, 11);
        PrintPlain("****");
    } else {
        MonthLength =
            int16_t(DaysInMonth(PartValue(SelectedDate, 1, 4), PartValue(SelectedDate, 6, 2)));
    }
    SetDrawPage(1);
    ClearTally();

    const LogKeptOpen log;  // for the search, the window and the reads on
    const int32_t monthStart = FindMonthStart(key);
    if (monthStart < 0) {
        Locate(12, 14);
    } else {
        ClearScreen(clear::kPlanes + clear::kPlaneB + clear::kPlaneR);
        const int32_t loaded = ReadLog(monthStart, kLogWindowBytes);
        MonthStartOffset = monthStart;
        if (TallyDrawn) ShowProgressLabels(monthStart);
        ScanMonth(MakeKeySearch(key), loaded);
    }

    SetDrawPage(0);
    if (!TallyDrawn) return;
    for (int16_t row = 13; row <= 20; ++row) {
        SetPrintAttribute(attr::kWhite);
        Locate(4, row);
        SetPadWidth(31);
        PrintPlain("");
    }
    for (int16_t mode : {modes::kMonthHours, modes::kDayHours, modes::kDayRanking,
                         modes::kDayBreakdown, modes::kDayBars})
        ShowStatistics(mode);
}
