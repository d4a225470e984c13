// The access log's record format: month key, the record scan, the fields.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "accesslog/accesslog.h"

constexpr int32_t kRecordSearchBytes = 256;  // bytes searched for the next record's key
// How far behind the first byte of a record the next one may begin and still be found.
constexpr int32_t kRecordReach = kRecordSearchBytes - 6 + 1;

// Where a record's fields stand: byte positions counted from 1 at the month key, and widths.
// The bytes between the fields are free (blanks, as a terminal writes them).
struct RecordColumn {
    int32_t position, width;
};
constexpr RecordColumn kDateColumn{1, 8};       // YY/MM/DD, the month key its first 6 bytes
constexpr RecordColumn kDayColumn{7, 2};        // gives day
constexpr RecordColumn kStartColumn{14, 8};     // HH:MM:SS; its hour gives startHour
constexpr RecordColumn kDurationColumn{23, 8};  // HH:MM:SS, the connection time
constexpr RecordColumn kChargeColumn{35, 5};    // yen, right-aligned
// The net name, then optionally "[" and the telephone number; the name is read to its
// first 20 bytes (19 where byte 20 begins a double-byte character).
constexpr int32_t kNetNameStart = 43;
constexpr size_t kNetNameBytes = 20;

std::string MonthKey(const std::string& selectedDate);  // "YY/MM/"
// Searches the key in the 256 window bytes from pos (page 1 must be the drawing page).
bool FindNextRecord(const std::string& key, int32_t pos, int32_t& newPos, std::string& recordText);
LogRecord ParseRecord(const std::string& recordText);

// A record's fields lie in its first 62 bytes (the net name's 20 bytes end there): a longer
// record reads as its first 62 bytes do.
constexpr int32_t kRecordFieldBytes = 62;

// The month key made ready for a search of record after record (MakeKeySearch): it refers
// to the key's text, which must outlive it.
struct KeySearch {
    std::string_view key;
    size_t anchor = 0;      // the key byte that memchr looks for (PatternAnchor)
    uint64_t word = 0;      // a key of up to 8 bytes as a word, its first byte lowest
    uint64_t mask = 0;      // the key's bytes in such a word; 0 for a longer key
    uint32_t overlaps = 0;  // bit k: a key of up to 8 bytes may begin k bytes after another
};
KeySearch MakeKeySearch(const std::string& key);

// The same scan with the window's host view at hand (page 1 the drawing page): on a match
// the record begins at window[newPos - 1] and takes recordLength bytes, counted no further
// than `longest` (so kRecordFieldBytes when only the fields are wanted).
bool FindWindowRecord(const uint8_t* window, const KeySearch& key, int32_t pos, int32_t& newPos,
                      int32_t& recordLength, int32_t longest = kLogWindowBytes);
// The candidate starts of a key's records in the window, marked sixteen bytes at a time a
// stretch ahead of the search: a candidate has the key's anchor byte and its last byte where
// the key's own would stand, and Find tells the true starts among them. The scan of a month
// goes from record to record by the marks rather than by a byte search from each record, and
// a month of a few records marks little more than their bytes. Where a record's fields, read
// whole, show no key after its own, the next start is the first after them, told by the
// same look at the fields and one more at the sixteen bytes after them; the marks are then
// not made at all.
class WindowKeyMarks {
  public:
    // Marks from the window's start as the bytes are now, as Find comes to them; the window
    // and the key's text must outlive the marks' use, and a change of the window's bytes
    // wants a new Mark.
    void Mark(const uint8_t* window, const KeySearch& key);
    // What FindWindowRecord answers for the marked window and key.
    bool Find(int32_t pos, int32_t& newPos, int32_t& recordLength, int32_t longest);
    // Find of a record's fields (longest kRecordFieldBytes), their numbers read into `record`
    // (ReadRecordNumbers) in the same step, as the tally asks it of every record.
    bool FindFields(int32_t pos, int32_t& newPos, int32_t& recordLength, LogRecord& record);

  private:
    static constexpr int32_t kMarkAhead = 16;  // words marked past the search's reach (1 KB)
    void MarkWords(int32_t words);             // marks up to that many words
    // The start of the record Find finds, and its length, or -1.
    int32_t Start(int32_t pos, int32_t longest, int32_t& recordLength);
    int32_t Search(int32_t pos);  // the start by the marks, or -1
    const uint8_t* window_ = nullptr;
    const KeySearch* key_ = nullptr;
    int32_t first_ = 0, second_ = 0;  // the anchor's place in the key, the second byte's
    uint8_t firstByte_ = 0, secondByte_ = 0;
    int32_t markedFrom_ = 0, markedWords_ = 0;  // the words marked
    // The next record's start where the last record's fields told it (Start), for a search
    // from nextFrom_; -1 where none.
    int32_t nextFrom_ = -1, next_ = -1;
    bool nextAfterFields_ = false;  // whether the key lets the fields tell the next start
    uint8_t anchorByte_ = 0;
    // All ones in the lanes of the fields' first sixteen bytes after the key's size plus its
    // anchor, where an anchor byte would begin a key past the record's own.
    uint8_t afterKey_ __attribute__((vector_size(16))) = {};
    uint64_t marks_[kLogWindowBytes / 64] = {};  // bit i of word w: a candidate at 64 w + i
};
// ParseRecord into a record whose strings keep their storage, from the text where it lies.
void ReadRecordFields(std::string_view recordText, LogRecord& record);
// The number fields alone (the tally's loop, which looks at the name where it lies and
// asks for the date only where it needs it): day, startHour, durationSeconds, chargeYen.
void ReadRecordNumbers(std::string_view recordText, LogRecord& record);
// The record's dateText, into `date`.
void ReadRecordDate(std::string_view recordText, std::string& date);
// The record's net name where it lies in its text (what ReadRecordFields copies).
std::string_view NetNameIn(std::string_view recordText);

// The 20 bytes of a whole record's net name field (the last of its kRecordFieldBytes) as
// three words, its bytes 0..7, 8..15 and 12..19, for telling a name seen before at a glance.
// A name that ends at a "[" has the same bytes, and that "[", in every record it is the name
// of: the walk along the name goes the same way over the same bytes.
struct NameField {
    uint64_t words[3];
};
// Of a whole record's kRecordFieldBytes bytes; inline, as the tally asks it of every record.
inline NameField NameFieldIn(std::string_view wholeRecordText) {
    auto word = [&](size_t at) {
        uint64_t w;
        std::memcpy(&w, wholeRecordText.data() + kNetNameStart - 1 + at, sizeof w);
        return w;
    };
    return {{word(0), word(8), word(12)}};
}
// A NameField whose bytes are all ones over the field's first `bytes` bytes, zeros after.
NameField NameFieldMask(size_t bytes);
// Whether a name that NetNameIn gave of a whole record ends at a "[" there.
bool NameEndsAtBracket(std::string_view wholeRecordText, std::string_view name);
