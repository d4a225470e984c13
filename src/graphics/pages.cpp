// Graphics pages and the run-length coded screen-area store.
//
// Store layout, at offset 0 of the caller's segment, always reached with drawing page 1
// selected: word 0 size (header and runs, rounded up to 16), byte 2 signature 92h, byte 3
// the mask of saved parts, bytes 4..7 x1, y1, x2, y2; from byte 8 the runs of each part in
// the order B, R, G, I, text byte 0, text byte 1, attributes. A run is two bytes, length - 1
// and the value; a part's bytes form one sequence in scan order, so runs go on across rows.
//
// The page switches are batched: a save reads every part from page 0 and then writes all
// runs with page 1 selected; a restore reads all runs with page 1 selected and then writes
// the screen with page 0 selected. The bytes in memory are those of switching around every
// single run access, as the screen and the store never share memory (the store lies in the
// planes of page 1, the screen side in page 0 and the text screen). Both sides are reached
// through far pointers where the machine gives them.
//
// A store never runs past the end of the memory it lives in (planes B, R, G of page 1 end
// at C0000h, plane I at E8000h) nor past offset FFF0h of its segment: a save that would
// does not happen at all (size 0, the store's signature cleared, the screen untouched), and
// a restore stops reading there.
#include "graphics/pages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pc98/pc98.h"

namespace {

int16_t gDrawPage = 0;     // last page written to port A6h (bit 0)
int16_t gDisplayPage = 0;  // last page written to port A4h (bit 0)

constexpr uint8_t kSignature = 0x92;
constexpr uint8_t kModeRestoreAt = 0x40, kModeSave = 0x80;
constexpr int kHeaderBytes = 8;
constexpr int kMaxRun = 256;
constexpr int kColumns = pc98::map::kTextColumns, kRows = pc98::map::kTextRows;
constexpr int kCellHeight = pc98::map::kCellHeight, kPlaneRowBytes = pc98::map::kPlaneRowBytes;
constexpr int kCellRowBytes = kCellHeight * kPlaneRowBytes;  // a row of cells in a plane
constexpr uint16_t kPlaneSegments[4] = {pc98::map::kPlaneBSegment, pc98::map::kPlaneRSegment,
                                        pc98::map::kPlaneGSegment, pc98::map::kPlaneISegment};
constexpr uint16_t kTextCodeSegment = pc98::map::kTextCodeSegment,
                   kTextAttributeSegment = pc98::map::kTextAttributeSegment;
constexpr int kParts = 7;  // B, R, G, I, text byte 0, text byte 1, attributes

// The mask bit of a part: both bytes of the text codes go with bit 4.
bool PartInMask(int part, uint8_t mask) {
    return mask & (1 << (part < 5 ? part : part - 1));
}

// The ends of the stretches of memory a store can lie in; it must not cross one.
constexpr uint32_t kMemoryEnds[] = {pc98::map::kTextCodes,    pc98::map::kPlaneB,
                                    pc98::map::kPlanesBrgEnd, pc98::map::kPlaneI,
                                    pc98::map::kPlaneIEnd,    pc98::map::kMemoryBytes};

uint32_t StoreLimit(uint32_t start) {
    uint32_t limit = pc98::map::kMemoryBytes;
    for (uint32_t end : kMemoryEnds)
        if (end > start) {
            limit = end;
            break;
        }
    uint32_t segmentEnd = start + 0xFFF0;  // the size word must hold the rounded size
    return limit < segmentEnd ? limit : segmentEnd;
}

struct Rectangle {
    int x1, y1, x2, y2;
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};

// A stretch of machine memory under the current drawing page: through a far pointer when
// the machine gives one (valid until the drawing page changes), else byte by byte.
class Stretch {
  public:
    Stretch(uint32_t start, uint32_t length)
        : start_(start), bytes_(pc98::farPointer(start, length)) {}
    uint8_t get(uint32_t i) const { return bytes_ ? bytes_[i] : pc98::peek(start_ + i); }
    const uint8_t* data() const { return bytes_; }  // null when byte by byte
    void put(const std::vector<uint8_t>& from) {
        if (bytes_)
            std::memcpy(bytes_, from.data(), from.size());
        else
            for (size_t i = 0; i < from.size(); ++i) pc98::poke(start_ + uint32_t(i), from[i]);
    }
    void set(uint32_t i, uint8_t v) {
        if (bytes_)
            bytes_[i] = v;
        else
            pc98::poke(start_ + i, v);
    }

  private:
    uint32_t start_;
    uint8_t* bytes_;
};

// The screen memory a part lies in: a plane, the text codes or the attributes.
Stretch ScreenPart(int part) {
    if (part < 4)
        return Stretch(pc98::linear(kPlaneSegments[part], 0), pc98::map::kShownPlaneBytes);
    return Stretch(pc98::linear(part == 6 ? kTextAttributeSegment : kTextCodeSegment, 0),
                   pc98::map::kTextBytes);
}

// Calls f(offset) for the bytes of a part in scan order, offsets in the part's screen
// memory; cells outside the screen give -1: a save reads them as 0 and a restore does not
// write them.
template <class F>
void ForEachOffset(int part, const Rectangle& r, F f) {
    auto onScreen = [](int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; };
    if (part < 4) {
        for (int y = r.y1; y <= r.y2; ++y)
            for (int line = 0; line < kCellHeight; ++line)
                for (int x = r.x1; x <= r.x2; ++x)
                    f(onScreen(x, y) ? kCellRowBytes * y + kPlaneRowBytes * line + x : -1);
        return;
    }
    int byte = part == 5 ? 1 : 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) f(onScreen(x, y) ? 2 * (kColumns * y + x) + byte : -1);
}

size_t PartBytes(int part, const Rectangle& r) {
    if (r.width() <= 0 || r.height() <= 0) return 0;
    return size_t(r.width()) * size_t(r.height()) * (part < 4 ? 16 : 1);
}

// The first byte from `from` on, before `limit`, that is not `value`; eight at a time while
// they are, since a screen is mostly long runs of blank.
const uint8_t* RunEnd(const uint8_t* from, const uint8_t* limit, uint8_t value) {
    const uint64_t eight = 0x0101010101010101u * value;
    for (uint64_t word; limit - from >= 8; from += 8) {
        std::memcpy(&word, from, 8);
        if (word != eight) break;
    }
    while (from < limit && *from == value) ++from;
    return from;
}

// Appends the runs of `bytes` to `runs`: each a count less one and the byte.
void AppendRuns(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& runs) {
    const uint8_t *at = bytes.data(), *end = at + bytes.size();
    while (at < end) {
        const uint8_t* next = RunEnd(at + 1, at + std::min<size_t>(kMaxRun, size_t(end - at)), *at);
        runs.push_back(uint8_t(next - at - 1));
        runs.push_back(*at);
        at = next;
    }
}

Rectangle HeaderRectangle(uint32_t store) {
    return {pc98::peek(store + 4), pc98::peek(store + 5), pc98::peek(store + 6),
            pc98::peek(store + 7)};
}

// The bytes of a part of the screen in scan order (see ForEachOffset), cells outside the
// screen as 0: a plane's rows whole where the rectangle spans whole columns of the screen,
// which is the common case (a full-width or full-screen save).
void GatherPart(int part, const Rectangle& r, std::vector<uint8_t>& bytes) {
    Stretch screen = ScreenPart(part);
    bytes.clear();
    if (part < 4 && screen.data() && r.x1 >= 0 && r.x2 < kColumns && r.width() > 0) {
        const size_t width = size_t(r.width());
        bytes.reserve(PartBytes(part, r));
        for (int y = r.y1; y <= r.y2; ++y)
            for (int line = 0; line < 16; ++line) {
                if (y >= 0 && y < kRows) {
                    const uint8_t* row = screen.data() + 1280 * y + 80 * line + r.x1;
                    bytes.insert(bytes.end(), row, row + width);
                } else {
                    bytes.insert(bytes.end(), width, 0);
                }
            }
        return;
    }
    ForEachOffset(part, r, [&](int at) { bytes.push_back(at < 0 ? 0 : screen.get(at)); });
}

void Save(uint32_t store, uint8_t mask, uint16_t& segment, uint16_t& size) {
    Rectangle r = HeaderRectangle(store);
    SetDrawPage(0);
    std::vector<uint8_t> runs, bytes;
    for (int part = 0; part < kParts; ++part) {
        if (!PartInMask(part, mask)) continue;
        GatherPart(part, r, bytes);
        AppendRuns(bytes, runs);
    }
    SetDrawPage(1);
    uint32_t end = store + kHeaderBytes + uint32_t(runs.size());
    if (end > StoreLimit(store)) {
        pc98::poke(store + 2, 0);  // what was begun is no store
        size = 0;
        return;
    }
    Stretch data(store + kHeaderBytes, uint32_t(runs.size()));
    data.put(runs);
    pc98::poke(store + 2, kSignature);
    pc98::poke(store + 3, uint8_t(mask & ~kModeSave));
    size = uint16_t((end - store + 15) & ~15u);
    pc98::pokeWord(store, size);
    segment = uint16_t(segment + size / 16);
}

void Restore(uint32_t store, uint8_t mask, uint16_t& size) {
    Rectangle r = HeaderRectangle(store);
    uint32_t available = StoreLimit(store) - store - kHeaderBytes;
    Stretch data(store + kHeaderBytes, available);
    uint32_t at = 0;
    std::array<std::vector<uint8_t>, kParts> bytes;
    for (int part = 0; part < kParts; ++part) {
        if (!PartInMask(part, mask)) continue;
        size_t count = PartBytes(part, r);
        std::vector<uint8_t>& out = bytes[part];
        out.reserve(count);
        while (out.size() < count && at + 2 <= available) {
            size_t n = size_t(data.get(at)) + 1;
            uint8_t value = data.get(at + 1);
            at += 2;
            if (n > count - out.size()) n = count - out.size();
            out.insert(out.end(), n, value);
        }
    }
    SetDrawPage(0);
    for (int part = 0; part < kParts; ++part) {
        if (bytes[part].empty()) continue;
        // The values, their count and the place they go are held apart from memory, so that a
        // byte written to the screen is not taken to change them.
        Stretch screen = ScreenPart(part);
        const uint8_t* const values = bytes[part].data();
        const size_t count = bytes[part].size();
        size_t i = 0;
        ForEachOffset(part, r, [screen, values, count, &i](int offset) mutable {
            if (i < count && offset >= 0) screen.set(uint32_t(offset), values[i]);
            ++i;
        });
    }
    size = 0;
}

}  // namespace

void SetDrawPage(int16_t page) {
    pc98::out(pc98::map::kPortDrawPage, uint8_t(page));
    gDrawPage = int16_t(page & 1);
}

void SetDisplayPage(int16_t page) {
    pc98::out(pc98::map::kPortDisplayPage, uint8_t(page));
    gDisplayPage = int16_t(page & 1);
}

int16_t PageRecord(int16_t which) {
    if (which == 0) return gDisplayPage;
    if (which >= 1 && which <= 60) return gDrawPage;
    return 0;  // no such record
}

void ScreenAreaStore(int16_t mode, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                     uint16_t& segment, uint16_t& size) {
    uint8_t m = uint8_t(mode);
    uint32_t store = pc98::linear(segment, 0);
    SetDrawPage(1);
    if (store + kHeaderBytes > StoreLimit(store)) {  // not even the header fits
        size = 0;
        SetDrawPage(0);
        return;
    }
    if (m & kModeSave) {
        pc98::poke(store + 2, kSignature);
        pc98::poke(store + 3, m);
        pc98::poke(store + 4, uint8_t(x1));
        pc98::poke(store + 5, uint8_t(y1));
        pc98::poke(store + 6, uint8_t(x2));
        pc98::poke(store + 7, uint8_t(y2));
    } else if (m & kModeRestoreAt) {
        Rectangle old = HeaderRectangle(store);
        pc98::poke(store + 4, uint8_t(x1));
        pc98::poke(store + 5, uint8_t(y1));
        pc98::poke(store + 6, uint8_t(old.x2 + (x1 - old.x1)));
        pc98::poke(store + 7, uint8_t(old.y2 + (y1 - old.y1)));
    }
    if (pc98::peek(store + 2) != kSignature) {
        size = 0;
    } else if (m & kModeSave) {
        Save(store, pc98::peek(store + 3), segment, size);
    } else {
        Restore(store, pc98::peek(store + 3), size);
    }
    SetDrawPage(0);
}

void WaitTicks(int16_t n) {
    for (int16_t i = 0; i < n; ++i) {
        pc98::Regs r;
        r.ax = 0x0B00;
        pc98::int21(r);
        if (r.al() != 0) return;  // a key stroke waits
        for (int k = 0; k < 320; ++k) pc98::out(pc98::map::kPortWait, 0);
    }
}

void ResetPages() {
    gDrawPage = gDisplayPage = 0;
}
