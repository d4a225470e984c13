// The record format: a record of the month begins with its key "YY/MM/" and runs to the
// first CR, LF or NUL that is not the second byte of a double-byte character.
#include "accesslog/record.h"

#include <cstring>

#include "pc98/pc98.h"
#include "util/strings.h"

namespace {

constexpr int32_t kNetNameStart = 43;  // byte position of the net name in a record
constexpr size_t kNetNameBytes = 20;

bool EndsRecord(uint8_t b) {
    return b == 0x0D || b == 0x0A || b == 0x00;
}

// Bytes from data[start] to the record's end, never past data[length - 1].
int32_t RecordLength(const uint8_t* data, int32_t length, int32_t start) {
    int32_t i = start;
    while (i < length) {
        uint8_t b = data[i];
        if (IsLeadByte(b)) {
            i += 2;  // a lead byte takes the next byte with it, whatever it is
        } else if (EndsRecord(b)) {
            break;
        } else {
            ++i;
        }
    }
    return (i < length ? i : length) - start;
}

}  // namespace

std::string MonthKey(const std::string& selectedDate) {
    return selectedDate.substr(2, 2) + "/" + selectedDate.substr(5, 2) + "/";
}

int32_t FindPattern(const uint8_t* data, int32_t length, int32_t from, const std::string& pattern) {
    const int32_t size = int32_t(pattern.size());
    if (size == 0 || from < 0) return -1;
    const uint8_t first = uint8_t(pattern[0]);
    int32_t at = from;
    while (at + size <= length) {
        const void* hit = std::memchr(data + at, first, size_t(length - size + 1 - at));
        if (!hit) return -1;
        at = int32_t(static_cast<const uint8_t*>(hit) - data);
        if (std::memcmp(data + at, pattern.data(), size_t(size)) == 0) return at;
        ++at;
    }
    return -1;
}

bool FindRecordIn(const uint8_t* data, int32_t length, const std::string& key, int32_t pos,
                  int32_t& newPos, int32_t& recordLength) {
    if (pos < 0 || pos >= length) return false;
    const int32_t end = length - pos < kRecordSearchBytes ? length : pos + kRecordSearchBytes;
    const int32_t at = FindPattern(data, end, pos, key);
    if (at < 0) return false;
    newPos = at + 1;
    recordLength = RecordLength(data, length, at);
    return true;
}

bool FindNextRecord(const std::string& key, int32_t pos, int32_t& newPos, std::string& recordText) {
    const uint8_t* window =
        pc98::farPointer(pc98::linear(kLogWindowSegment, 0), uint32_t(kLogWindowBytes));
    int32_t length = 0;
    if (!window || !FindRecordIn(window, kLogWindowBytes, key, pos, newPos, length)) {
        return false;
    }
    recordText.assign(reinterpret_cast<const char*>(window) + newPos - 1, size_t(length));
    return true;
}

void ReadRecordFields(const std::string& recordText, LogRecord& record) {
    const std::string& t = recordText;
    record.day = int16_t(PartValue(t, 7, 2));
    record.startHour = int16_t(PartValue(t, 14, 2));
    record.durationSeconds =
        int32_t(uint32_t(PartValue(t, 23, 2)) * 3600u + uint32_t(PartValue(t, 26, 2)) * 60u +
                uint32_t(PartValue(t, 29, 2)));
    record.chargeYen = PartValue(t, 35, 5);

    // The name runs to the first "[" outside double quotes; blanks stay, and a double-byte
    // character that would be split at the 20-byte limit is left out whole.
    std::string& name = record.netName;
    name.clear();
    if (t.size() >= size_t(kNetNameStart)) name.assign(t, kNetNameStart - 1);
    const int32_t bracket = FindText(1, 1, name, "[");
    if (bracket > 0) name.resize(size_t(bracket - 1));
    if (name.size() > kNetNameBytes) {
        name.resize(CharByteClass(name, kNetNameBytes) == 2 ? kNetNameBytes - 1 : kNetNameBytes);
    }

    // Year, month and day digits, then two blanks: the date form DayInfo reads.
    std::string& date = record.dateText;
    date.assign(8, ' ');
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = 0; j < 2; ++j) {
            if (3 * i + j < t.size()) date[2 * i + j] = t[3 * i + j];
        }
    }
}

LogRecord ParseRecord(const std::string& recordText) {
    LogRecord record;
    ReadRecordFields(recordText, record);
    return record;
}
