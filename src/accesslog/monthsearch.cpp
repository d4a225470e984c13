#include "accesslog/monthsearch.h"

#include <cstring>
#include <limits>

#include "accesslog/accesslog.h"
#include "accesslog/record.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "textscreen/output.h"
#include "util/calendar.h"
#include "util/files.h"
#include "util/strings.h"

namespace {

constexpr int32_t kSearchBlockBytes = 16384;
constexpr int32_t kProbeBytes = 4096;
constexpr int32_t kKeyBytes = 6;
constexpr int32_t kStepBackBytes = 65536;

int32_t openHandle = -1;  // the log's DOS handle while kept open, -1 otherwise
int openScopes = 0;       // LogKeptOpen objects alive

bool IsDigit(uint8_t b) {
    return b >= '0' && b <= '9';
}

// Months counted from year 0 for a "YY/MM/" text at p (80..99 are 19YY), or -1.
int32_t MonthAt(const uint8_t* p) {
    if (!IsDigit(p[0]) || !IsDigit(p[1]) || p[2] != '/' || !IsDigit(p[3]) || !IsDigit(p[4]) ||
        p[5] != '/') {
        return -1;
    }
    const int32_t yy = (p[0] - '0') * 10 + (p[1] - '0');
    return LogYear(yy) * 12 + (p[3] - '0') * 10 + (p[4] - '0');
}

// Offset in data of the first record that begins a line after data[from - 1] and before
// data[end] (at most `length` bytes read), with its month; -1 when there is none. A line
// begins after a LF.
int32_t NextDatedLine(const uint8_t* data, int32_t from, int32_t end, int32_t length,
                      int32_t& month) {
    for (int32_t at = from; at < end; ++at) {
        const void* lf = std::memchr(data + at, 0x0A, size_t(end - at));
        if (!lf) break;
        at = int32_t(static_cast<const uint8_t*>(lf) - data);
        if (at + 1 + kKeyBytes > length) break;
        month = MonthAt(data + at + 1);
        if (month >= 0) return at + 1;
    }
    return -1;
}

// The first record that begins a line at or after file offset `at` within the probe's
// bytes: its file offset and month; false when there is none.
bool ProbeRecord(int32_t at, int32_t& recordAt, int32_t& month) {
    const int32_t read = ReadLog(at - 1, kProbeBytes);  // from the byte before: is it a LF?
    const uint8_t* data = WindowBytes();
    if (!data) return false;
    const int32_t line = NextDatedLine(data, 0, read, read, month);
    recordAt = at - 1 + line;
    return line >= 0;
}

// A line start from which the forward search reaches the month's first record within a
// block or two: 0, or a record of an earlier month.
int32_t Bisect(int32_t month) {
    int32_t low = 0, high = OpenFileLength(openHandle);
    while (high - low > kSearchBlockBytes) {
        const int32_t middle = low + (high - low) / 2;
        int32_t at = 0, probed = 0;
        if (ProbeRecord(middle, at, probed) && probed < month) {
            low = at;
        } else {
            high = middle;  // a record of the month or later, or none, from the middle on
        }
    }
    return low;
}

// Window offset of the first key at or after `from` among its first `length` bytes, or -1.
int32_t NextKey(const std::string& key, int32_t from, int32_t length) {
    if (from >= length) return -1;
    const int32_t p = FindBytes(1, kLogWindowSegment, uint16_t(from), length - from, key);
    return p > 0 ? from + p - 1 : -1;
}

// File offset of the first key of the run of records (each found within a record's reach of
// the one before) that ends with the key at `anchor`; the window holds the log from base.
int32_t RunStart(const std::string& key, int32_t length, int32_t base, int32_t anchor) {
    int32_t start = anchor, previous = -1;
    for (int32_t at = NextKey(key, 0, length); at >= 0 && base + at <= anchor;
         at = NextKey(key, at + 1, length)) {
        if (previous < 0 || at - previous > kRecordReach) start = base + at;
        previous = at;
    }
    return start;
}

// The month search in 16384-byte blocks from `from`: the offset of the first key, or -1 when
// the log ends or a record of a month after `month` begins a line before it.
int32_t SearchForward(const std::string& key, int32_t month, int32_t from) {
    constexpr int32_t kSeamTail = kKeyBytes - 2;  // key bytes a block can hold without its last
    uint8_t seam[2 * kKeyBytes] = {};
    bool haveSeam = false;
    for (;;) {
        const int32_t read = ReadLog(from, kSearchBlockBytes);
        if (read <= 0) return -1;
        const uint8_t* block = WindowBytes();
        if (haveSeam && block) {
            // A key that began in the last bytes of the previous block and ends in this one.
            const int32_t head = read < kKeyBytes - 1 ? read : kKeyBytes - 1;
            std::memcpy(seam + kSeamTail, block, size_t(head));
            for (int32_t at = 0; at < kSeamTail && at + kKeyBytes <= kSeamTail + head; ++at) {
                if (std::memcmp(seam + at, key.data(), kKeyBytes) == 0)
                    return from - kSeamTail + at;
            }
        }
        const int32_t p = FindBytes(1, kLogWindowSegment, 0, read, key);
        if (block) {
            const int32_t end = p > 0 ? p - 1 : read;
            int32_t later = 0;
            for (int32_t at = NextDatedLine(block, 0, end, read, later); at >= 0;
                 at = NextDatedLine(block, at, end, read, later)) {
                if (later > month) return -1;
            }
        }
        if (p > 0) return from + p - 1;
        if (read < kSearchBlockBytes || !block) return -1;
        std::memcpy(seam, block + kSearchBlockBytes - 1 - kSeamTail, size_t(kSeamTail));
        haveSeam = true;
        from += kSearchBlockBytes - 1;  // consecutive blocks share one byte
    }
}

// The start of the month's run of records that ends with the key at `found`, stepping back
// 64 KB at a time while the run goes on before the stretch read.
int32_t RunStartBefore(const std::string& key, int32_t found) {
    int32_t anchor = found;
    for (;;) {
        const int32_t end = anchor + kKeyBytes;
        const int32_t back = end > kStepBackBytes ? end - kStepBackBytes : 0;
        const int32_t read = ReadLog(back, end - back);
        if (read < end - back || !WindowBytes()) return anchor;
        const int32_t start = RunStart(key, read, back, anchor);
        if (back == 0 || start - back >= kRecordReach) return start;
        anchor = start;
    }
}

}  // namespace

LogKeptOpen::LogKeptOpen() {
    if (openScopes++ == 0) openHandle = OpenForReading(LogFileName);
}

LogKeptOpen::~LogKeptOpen() {
    if (--openScopes == 0) {
        CloseOpenFile(openHandle);
        openHandle = -1;
    }
}

int32_t ReadLog(int32_t position, int32_t count) {
    return ReadOpenFile(openHandle, 0, kLogWindowSegment, position, count);
}

int32_t ReadLogOn(int32_t windowOffset, int32_t count) {
    return ReadOpenFileOn(openHandle, uint16_t(windowOffset), kLogWindowSegment, count);
}

uint8_t* WindowBytes() {
    return pc98::farPointer(pc98::linear(kLogWindowSegment, 0), uint32_t(kLogWindowBytes));
}

int32_t FindMonthStart(const std::string& key) {
    const LogKeptOpen log;
    ClearScreen(clear::kPlanes + clear::kPlaneB);
    // A log the window holds whole is searched from its start for the first key, whatever
    // months stand before it: there the log's order costs nothing.
    if (OpenFileLength(openHandle) <= kLogWindowBytes)
        return SearchForward(key, std::numeric_limits<int32_t>::max(), 0);
    const int32_t month = MonthAt(reinterpret_cast<const uint8_t*>(key.data()));
    const int32_t from = Bisect(month);
    const int32_t found = SearchForward(key, month, from);
    if (found >= 0 && from > 0 && found - from < kRecordReach) return RunStartBefore(key, found);
    return found;
}
