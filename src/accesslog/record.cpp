// The record format: a record of the month begins with its key "YY/MM/" and runs to the
// first CR, LF or NUL that is not the second byte of a double-byte character.
#include "accesslog/record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "pc98/pc98.h"
#include "util/strings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

static_assert(kRecordFieldBytes == kNetNameStart - 1 + int32_t(kNetNameBytes));

// What a byte does to the walk along a record: 0 goes on, 1 ends it, 2 leads a pair.
constexpr std::array<uint8_t, 256> kByteRoles = [] {
    std::array<uint8_t, 256> roles{};
    roles[0x00] = roles[0x0A] = roles[0x0D] = 1;
    for (int b = 0x80; b < 0x100; ++b) roles[size_t(b)] = IsLeadByte(uint8_t(b)) ? 2 : 0;
    return roles;
}();

// The eight bytes at p as a mask whose lowest set bit lies in the first of them that may end a
// record or lead a pair: 80h and above, or below 0Eh (00h, 0Ah and 0Dh among them; the walk
// tells the others apart by their role); 0 when there is none. The less-than test may also
// flag bytes above a flagged one, never below it.
uint64_t SpecialBytes(const uint8_t* p) {
    static_assert(std::endian::native == std::endian::little, "bytes are loaded low first");
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return (x & kHighs) | ((x - kOnes * 0x0E) & ~x & kHighs);
}

// The bytes below 0Eh among the eight at p, as bit 7 of each (every byte that can end a
// record, CR, LF and NUL, is one): the classic test for a byte less than n, exact about the
// first such byte (a flag above it may be false).
uint64_t LowBytes(const uint8_t* p) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return (x - kOnes * 0x0E) & ~x & kHighs;
}

// Bytes from data[start] to the record's end, never past data[length - 1]. The first byte
// below 0Eh is found eight bytes at a time: without one the stretch is the record's whole; a
// CR, LF or NUL that no lead byte stands before ends it (nothing before it can reach past
// it). Otherwise the record is walked, on the host bytes, eight at a time up to the next
// special byte. Out of line: the searches ask it through FieldsLength, which tells nearly
// every record at a glance.
[[gnu::noinline]] int32_t RecordLength(const uint8_t* data, int32_t length, int32_t start) {
    if (length - start >= 8) {
        int32_t at = start;  // the bytes before it are all 0Eh or above
        uint64_t low = 0;
        for (; at + 8 <= length; at += 8)
            if ((low = LowBytes(data + at)) != 0) break;
        if (low == 0 && at < length) {
            at = length - 8;  // the last bytes, in a word reaching back over clear ones
            low = LowBytes(data + at);
        }
        if (low == 0) return length - start;
        const int32_t first = at + std::countr_zero(low) / 8;
        if (kByteRoles[data[first]] == 1 && (first == start || !IsLeadByte(data[first - 1])))
            return first - start;
    }
    int32_t i = start;
    while (i < length) {
        if (i + 8 <= length) {
            const uint64_t special = SpecialBytes(data + i);
            if (special == 0) {
                i += 8;
                continue;
            }
            i += std::countr_zero(special) / 8;
        }
        const uint8_t role = kByteRoles[data[i]];
        if (role == 0) {
            ++i;
        } else if (role == 2) {
            i += 2;  // a lead byte takes the next byte with it, whatever it is
        } else {
            break;
        }
    }
    return (i < length ? i : length) - start;
}

// Sixteen bytes as a vector, and as two words, the first eight in the first.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words16 = uint64_t __attribute__((vector_size(16)));

// Whether any lane of a comparison's result is set.
template <typename Lanes>
bool AnyLane(Lanes lanes) {
    const Words16 words = Words16(lanes);
    return (words[0] | words[1]) != 0;
}

// The fields' bytes from p, sixteen at a time (the last sixteen overlapping the third).
struct FieldBytes {
    Bytes16 a, b, c, d;
};
FieldBytes LoadFields(const uint8_t* p) {
    static_assert(kRecordFieldBytes > 48 && kRecordFieldBytes <= 64);
    FieldBytes f;
    std::memcpy(&f.a, p, sizeof f.a);
    std::memcpy(&f.b, p + 16, sizeof f.b);
    std::memcpy(&f.c, p + 32, sizeof f.c);
    std::memcpy(&f.d, p + kRecordFieldBytes - 16, sizeof f.d);
    return f;
}

// Whether the fields hold a byte below 0Eh, told by their least byte.
bool HasLowBytes(const FieldBytes& f) {
    auto least = [](Bytes16 x, Bytes16 y) { return x < y ? x : y; };
    return AnyLane(least(least(f.a, f.b), least(f.c, f.d)) < 0x0E);
}

// RecordLength as the tally asks it, of the fields' bytes: without a byte below 0Eh they
// are the record's whole, as nearly every record's are.
int32_t FieldsLength(const uint8_t* data, int32_t length, int32_t start) {
    if (length - start == kRecordFieldBytes && !HasLowBytes(LoadFields(data + start)))
        return kRecordFieldBytes;
    return RecordLength(data, length, start);
}

// Where the net name that begins at t[from] ends, counted from its start: the first "["
// outside double quotes, or npos. While no double quote or double-byte character stands
// before the first "[", that is the one; otherwise the walk goes on stepping over double-byte
// characters and quoted stretches. The bytes are looked at eight at a time for the first of "[", a
// double quote or a byte of 80h and above, as the tally asks it of every record.
size_t NameEnd(std::string_view t, size_t from) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    auto zero = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    size_t i = from;
    for (; i + 8 <= t.size(); i += 8) {
        uint64_t x;
        std::memcpy(&x, t.data() + i, sizeof x);
        const uint64_t special = zero(x ^ (kOnes * '[')) | zero(x ^ (kOnes * '"')) | (x & kHighs);
        if (special != 0) {
            i += size_t(std::countr_zero(special) / 8);
            break;
        }
    }
    // The bytes before t[i] are single-byte and no double quote, so the walk goes on from
    // there as FindText's search for "[" would: a lead byte steps over its pair, a double
    // quote opens or closes a quoted stretch, and a "[" outside one ends the name.
    bool inQuotes = false;
    while (i < t.size()) {
        const uint8_t c = uint8_t(t[i]);
        if (IsLeadByte(c)) {
            i += 2;
            continue;
        }
        if (c == '"')
            inQuotes = !inQuotes;
        else if (c == '[' && !inQuotes)
            return i - from;
        ++i;
    }
    return std::string::npos;
}

// KeyAt where the key is longer than a word or the room shorter: kept out of the searches'
// loops, which nearly always compare a word.
[[gnu::noinline]] bool KeyBytesAt(const uint8_t* p, int32_t room, const KeySearch& k) {
    return room >= int32_t(k.key.size()) && std::memcmp(p, k.key.data(), k.key.size()) == 0;
}

// Whether the key stands at p, `room` bytes before the end of what may be read.
bool KeyAt(const uint8_t* p, int32_t room, const KeySearch& k) {
    if (k.mask != 0 && room >= 8) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return (w & k.mask) == k.word;
    }
    return KeyBytesAt(p, room, k);
}

// Where the key first begins in bytes[from .. end) with all its bytes there, or -1. When a
// key of up to 8 bytes stands at bytes[from - 1] (the search goes on behind a record's start), only
// a key that overlaps itself could begin within that one, so the search for its anchor byte goes on
// from that key's end, rather than finding that key's own bytes again first.
int32_t KeyStart(const uint8_t* bytes, int32_t from, int32_t end, const KeySearch& k) {
    const int32_t size = int32_t(k.key.size());
    const int32_t last = end - size;  // the last start that keeps the key inside
    int32_t at = from;
    if (k.mask != 0 && from >= 1 && KeyAt(bytes + from - 1, end - from + 1, k)) {
        for (uint32_t o = k.overlaps; o != 0; o &= o - 1) {
            const int32_t start = from - 1 + std::countr_zero(o);
            if (start > last) return -1;
            if (KeyAt(bytes + start, end - start, k)) return start;
        }
        at = from - 1 + size;
    }
    const int32_t anchor = int32_t(k.anchor);
    const uint8_t anchorByte = uint8_t(k.key[k.anchor]);
    while (at <= last) {
        const auto* hit = static_cast<const uint8_t*>(
            std::memchr(bytes + at + anchor, anchorByte, size_t(last - at + 1)));
        if (hit == nullptr) return -1;
        at = int32_t(hit - bytes) - anchor;
        if (KeyAt(bytes + at, end - at, k)) return at;
        ++at;
    }
    return -1;
}

// The bytes among the sixteen at p that equal b, as bit i for p[i].
uint32_t EqualBytes(const uint8_t* p, uint8_t b) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(b)))));
#else
    uint32_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= uint32_t(p[i] == b) << i;
    return bits;
#endif
}

// The bytes among the 64 at p that equal b, as bit i for p[i].
uint64_t EqualBytes64(const uint8_t* p, uint8_t b) {
    return uint64_t(EqualBytes(p, b)) | uint64_t(EqualBytes(p + 16, b)) << 16 |
           uint64_t(EqualBytes(p + 32, b)) << 32 | uint64_t(EqualBytes(p + 48, b)) << 48;
}

// The eight bytes of t from t[at] as a word, the first lowest; t holds them.
uint64_t Word(std::string_view t, size_t at) {
    uint64_t w;
    std::memcpy(&w, t.data() + at, sizeof w);
    return w;
}

// Whether the bytes of w that `mask` covers (whole bytes) are all decimal digits: each is
// 30h..3Fh, and so is each plus 6. No byte carries into the next where all are 3xh.
bool Digits(uint64_t w, uint64_t mask) {
    constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0u, kThrees = 0x3030303030303030u;
    constexpr uint64_t kSixes = 0x0606060606060606u;
    return (w & kHighNibbles & mask) == (kThrees & mask) &&
           ((w + (kSixes & mask)) & kHighNibbles & mask) == (kThrees & mask);
}

// The values of w's digit pairs: byte i holds ten times digit i plus digit i + 1, where
// bytes i and i + 1 are digits. That is at most 99, so no byte carries into the next.
uint64_t PairValues(uint64_t w) {
    const uint64_t d = w & 0x0F0F0F0F0F0F0F0Fu;
    return d * 10 + (d >> 8);
}

// The decimal value of the two bytes from 1-based position start: two digits, as nearly
// every record has them, are read at once; anything else goes through PartValue.
int32_t TwoDigitPart(std::string_view text, int32_t start) {
    if (text.size() > size_t(start)) {
        const uint8_t tens = uint8_t(text[size_t(start) - 1] - '0');
        const uint8_t ones = uint8_t(text[size_t(start)] - '0');
        if (tens <= 9 && ones <= 9) return tens * 10 + ones;
    }
    return PartValue(text, start, 2);
}

// The charge, PartValue of the five bytes from position 35: blanks and then digits, as
// nearly every record has them, are read here; anything else goes through PartValue.
int32_t ChargePart(std::string_view text) {
    constexpr size_t kFrom = kChargeColumn.position - 1, kBytes = kChargeColumn.width;
    if (text.size() < kFrom + kBytes)
        return PartValue(text, kChargeColumn.position, kChargeColumn.width);
    size_t i = kFrom;
    while (i < kFrom + kBytes && text[i] == ' ') ++i;
    int32_t value = 0;
    for (; i < kFrom + kBytes; ++i) {
        const uint8_t digit = uint8_t(text[i] - '0');
        if (digit > 9) return PartValue(text, kChargeColumn.position, kChargeColumn.width);
        value = value * 10 + digit;
    }
    return value;
}

// The number fields of ReadRecordNumbers one by one, as any record may have them.
[[gnu::noinline]] void ReadNumbersByParts(std::string_view t, LogRecord& record) {
    constexpr int32_t kHoursAt = kDurationColumn.position;  // then minutes, seconds
    record.day = int16_t(TwoDigitPart(t, kDayColumn.position));
    record.startHour = int16_t(TwoDigitPart(t, kStartColumn.position));
    record.durationSeconds = int32_t(uint32_t(TwoDigitPart(t, kHoursAt)) * 3600u +
                                     uint32_t(TwoDigitPart(t, kHoursAt + 3)) * 60u +
                                     uint32_t(TwoDigitPart(t, kHoursAt + 6)));
    record.chargeYen = ChargePart(t);
}

}  // namespace

std::string MonthKey(const std::string& selectedDate) {
    return selectedDate.substr(2, 2) + "/" + selectedDate.substr(5, 2) + "/";
}

KeySearch MakeKeySearch(const std::string& key) {
    KeySearch k;
    k.key = key;
    k.anchor = PatternAnchor(key);
    if (key.empty() || key.size() > 8) return k;
    std::memcpy(&k.word, key.data(), key.size());
    k.mask = key.size() == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * key.size())) - 1;
    for (size_t shift = 1; shift < key.size(); ++shift)
        if (key.compare(shift, std::string::npos, key, 0, key.size() - shift) == 0)
            k.overlaps |= uint32_t(1) << shift;
    return k;
}

bool FindWindowRecord(const uint8_t* window, const KeySearch& key, int32_t pos, int32_t& newPos,
                      int32_t& recordLength, int32_t longest) {
    if (pos < 0 || pos >= kLogWindowBytes || key.key.empty()) return false;
    const int32_t end =
        kLogWindowBytes - pos < kRecordSearchBytes ? kLogWindowBytes : pos + kRecordSearchBytes;
    const int32_t start = KeyStart(window, pos, end, key);
    if (start < 0) return false;
    newPos = start + 1;
    const int32_t recordEnd = kLogWindowBytes - start > longest ? start + longest : kLogWindowBytes;
    recordLength = FieldsLength(window, recordEnd, start);
    return true;
}

void WindowKeyMarks::Mark(const uint8_t* window, const KeySearch& key) {
    window_ = window;
    key_ = &key;
    markedFrom_ = markedWords_ = 0;
    nextFrom_ = -1;
    if (key.key.empty()) return;
    // A key of up to 8 bytes that cannot begin within itself has its next start after its
    // own bytes: the fields' bytes from the key's size plus its anchor on tell it.
    nextAfterFields_ = key.mask != 0 && key.overlaps == 0;
    anchorByte_ = uint8_t(key.key[key.anchor]);
    for (int lane = 0; lane < 16; ++lane)
        afterKey_[lane] = size_t(lane) >= key.key.size() + key.anchor ? 0xFF : 0;
    const int32_t size = int32_t(key.key.size());
    first_ = int32_t(key.anchor);
    second_ = first_ == size - 1 ? 0 : size - 1;
    firstByte_ = uint8_t(key.key[size_t(first_)]);
    secondByte_ = uint8_t(key.key[size_t(second_)]);
}

[[gnu::noinline]] void WindowKeyMarks::MarkWords(int32_t words) {
    // A start is a candidate where its byte `first` bytes on is the anchor byte and its byte
    // `second` bytes on the key's last (its first, where the anchor is the last): the
    // window's bytes of the two, a word for 64 bytes, shifted down onto the starts, a word's
    // bytes with the next's. A key longer than a word's bytes takes every start.
    // Find tells the true starts, so a candidate more costs a compare, never a record.
    const uint8_t* const window = window_;
    int32_t word = markedWords_;
    if (key_->key.size() > 64) {
        for (; word < words; ++word) marks_[word] = ~uint64_t(0);
        markedWords_ = word;
        return;
    }
    const int32_t first = first_, second = second_;
    const uint8_t firstByte = firstByte_, secondByte = secondByte_;
    struct Bytes {
        uint64_t first, second;
    };
    auto bytesOf = [&](int32_t word) -> Bytes {
        if (word >= int32_t(std::size(marks_))) return {0, 0};  // nothing past the window
        const uint8_t* p = window + 64 * word;
        const uint64_t firsts = EqualBytes64(p, firstByte);
        return {firsts, secondByte == firstByte ? firsts : EqualBytes64(p, secondByte)};
    };
    auto onto = [](uint64_t bits, uint64_t next, int32_t by) {
        return bits >> by | next << 1 << (63 - by);  // by 0..63: no shift of 64
    };
    for (Bytes bytes = bytesOf(word); word < words; ++word) {
        const Bytes next = bytesOf(word + 1);
        marks_[word] =
            onto(bytes.first, next.first, first) & onto(bytes.second, next.second, second);
        bytes = next;
    }
    markedWords_ = word;
}

int32_t WindowKeyMarks::Search(int32_t pos) {
    if (pos < 0 || pos >= kLogWindowBytes || key_ == nullptr || key_->key.empty()) return -1;
    const int32_t end =
        kLogWindowBytes - pos < kRecordSearchBytes ? kLogWindowBytes : pos + kRecordSearchBytes;
    const int32_t last =
        end - int32_t(key_->key.size());  // the last start that keeps the key inside
    const int32_t firstWord = pos / 64, lastWord = last / 64;
    if (firstWord < markedFrom_ || firstWord > markedWords_) markedFrom_ = markedWords_ = firstWord;
    if (lastWord >= markedWords_)
        MarkWords(std::min(lastWord + kMarkAhead, int32_t(std::size(marks_))));
    int32_t word = firstWord;
    uint64_t bits = marks_[word] & (~uint64_t(0) << (pos % 64));
    for (;;) {
        while (bits == 0) {
            if (++word > lastWord) return -1;
            bits = marks_[word];
        }
        const int32_t start = word * 64 + std::countr_zero(bits);
        if (start > last) return -1;
        if (KeyAt(window_ + start, kLogWindowBytes - start, *key_)) return start;
        bits &= bits - 1;
    }
}

int32_t WindowKeyMarks::Start(int32_t pos, int32_t longest, int32_t& recordLength) {
    const int32_t start = pos == nextFrom_ ? next_ : Search(pos);
    if (start < 0) return -1;
    nextFrom_ = -1;
    const int32_t recordEnd = kLogWindowBytes - start > longest ? start + longest : kLogWindowBytes;
    if (recordEnd - start != kRecordFieldBytes) {
        recordLength = RecordLength(window_, recordEnd, start);
        return start;
    }
    // The fields' bytes, as the tally asks for them: without a byte below 0Eh they are the
    // record's whole, as nearly every record's are. Where they hold no anchor byte after
    // the key either, the next record's key can begin no sooner than the first anchor byte
    // after them, within the sixteen bytes from their end: that start is kept for the next
    // search, which then needs no marks.
    const uint8_t* p = window_ + start;
    const FieldBytes f = LoadFields(p);
    if (HasLowBytes(f)) {
        recordLength = RecordLength(window_, recordEnd, start);
        return start;
    }
    recordLength = kRecordFieldBytes;
    if (!nextAfterFields_ || start + kRecordFieldBytes + 16 > kLogWindowBytes) return start;
    const uint8_t anchor = anchorByte_;
    if (AnyLane((Bytes16(f.a == anchor) & afterKey_) | Bytes16(f.b == anchor) |
                Bytes16(f.c == anchor) | Bytes16(f.d == anchor)))
        return start;
    const uint32_t after = EqualBytes(p + kRecordFieldBytes, anchor);
    if (after == 0) return start;
    const int32_t next =
        start + kRecordFieldBytes + std::countr_zero(after) - int32_t(key_->anchor);
    if (KeyAt(window_ + next, kLogWindowBytes - next, *key_)) {
        nextFrom_ = start + 1;
        next_ = next;
    }
    return start;
}

bool WindowKeyMarks::Find(int32_t pos, int32_t& newPos, int32_t& recordLength, int32_t longest) {
    int32_t length = 0;
    const int32_t start = Start(pos, longest, length);
    if (start < 0) return false;
    newPos = start + 1;
    recordLength = length;
    return true;
}

// One step, flattened: the search, the length and the numbers share their values in
// registers rather than passing them through calls or memory, as they do for every record.
[[gnu::flatten]] bool WindowKeyMarks::FindFields(int32_t pos, int32_t& newPos,
                                                 int32_t& recordLength, LogRecord& record) {
    int32_t length = 0;
    const int32_t start = Start(pos, kRecordFieldBytes, length);
    if (start < 0) return false;
    ReadRecordNumbers(
        std::string_view(reinterpret_cast<const char*>(window_) + start, size_t(length)), record);
    newPos = start + 1;
    recordLength = length;
    return true;
}

bool FindNextRecord(const std::string& key, int32_t pos, int32_t& newPos, std::string& recordText) {
    const uint8_t* window =
        pc98::farPointer(pc98::linear(kLogWindowSegment, 0), uint32_t(kLogWindowBytes));
    int32_t length = 0;
    if (!window || !FindWindowRecord(window, MakeKeySearch(key), pos, newPos, length)) {
        return false;
    }
    recordText.assign(reinterpret_cast<const char*>(window) + newPos - 1, size_t(length));
    return true;
}

std::string_view NetNameIn(std::string_view recordText) {
    // The name runs to the first "[" outside double quotes; blanks stay, and a double-byte
    // character that would be split at the 20-byte limit is left out whole.
    const std::string_view t = recordText;
    if (t.size() < size_t(kNetNameStart)) return t.substr(t.size());
    const size_t from = kNetNameStart - 1;
    std::string_view name = t.substr(from, NameEnd(t, from));
    // Exactly 20 bytes too: a record read only as far as its fields ends its name there,
    // and its 20th byte may lead a pair whose second byte lies beyond them.
    if (name.size() >= kNetNameBytes)
        name = name.substr(
            0, CharByteClass(name, kNetNameBytes) == 2 ? kNetNameBytes - 1 : kNetNameBytes);
    return name;
}

NameField NameFieldMask(size_t bytes) {
    NameField mask{};
    for (size_t i = 0; i < bytes && i < kNetNameBytes; ++i) {
        const size_t word = i < 8 ? 0 : i < 16 ? 1 : 2;
        const size_t byte = i - (word == 0 ? 0 : word == 1 ? 8 : 12);
        mask.words[word] |= uint64_t(0xFF) << (8 * byte);
    }
    return mask;
}

bool NameEndsAtBracket(std::string_view wholeRecordText, std::string_view name) {
    const size_t end = kNetNameStart - 1 + name.size();
    return end < wholeRecordText.size() && wholeRecordText[end] == '[';
}

void ReadRecordNumbers(std::string_view recordText, LogRecord& record) {
    const std::string_view t = recordText;
    constexpr size_t kNumberBytes = 39;  // the charge's last byte ends the number fields
    if (t.size() >= kNumberBytes) {
        // Nearly every record: its fields all there and its two-digit fields all digits,
        // told by one test of three words.
        const uint64_t day = Word(t, 6), hour = Word(t, 13), duration = Word(t, 22);
        constexpr uint64_t kTwo = 0xFFFF, kThreePairs = 0xFFFF00FFFF00FFFFu;
        const uint64_t dayHour = (day & kTwo) | (hour & kTwo) << 16;
        if (Digits(dayHour, 0xFFFFFFFF) && Digits(duration, kThreePairs)) {
            const uint64_t dayHourValues = PairValues(dayHour), times = PairValues(duration);
            record.day = int16_t(dayHourValues & 0xFF);
            record.startHour = int16_t(dayHourValues >> 16 & 0xFF);
            record.durationSeconds = int32_t(times & 0xFF) * 3600 +
                                     int32_t(times >> 24 & 0xFF) * 60 + int32_t(times >> 48 & 0xFF);
            record.chargeYen = ChargePart(t);
            return;
        }
    }
    ReadNumbersByParts(t, record);
}

void ReadRecordDate(std::string_view recordText, std::string& date) {
    // Year, month and day digits, then two blanks: the date form DayInfo reads.
    // Written in place: the string's eight bytes are reused from record to record.
    const std::string_view t = recordText;
    date.resize(8);
    if (t.size() >= 8) {  // nearly every record: its date bytes are all there
        const char digits[8] = {t[0], t[1], t[3], t[4], t[6], t[7], ' ', ' '};
        std::memcpy(date.data(), digits, sizeof digits);
        return;
    }
    for (size_t i = 0; i < 6; ++i) {
        const size_t from = 3 * (i / 2) + i % 2;
        date[i] = from < t.size() ? t[from] : ' ';
    }
    date[6] = date[7] = ' ';
}

void ReadRecordFields(std::string_view recordText, LogRecord& record) {
    ReadRecordNumbers(recordText, record);
    ReadRecordDate(recordText, record.dateText);
    record.netName.assign(NetNameIn(recordText));
}

LogRecord ParseRecord(const std::string& recordText) {
    LogRecord record;
    ReadRecordFields(recordText, record);
    return record;
}
