// Raw memory: pattern search, lines, copies and words, and the stack of value pairs.
#include <array>
#include <cstring>
#include <tuple>
#include <utility>

#include "pc98/pc98.h"
#include "util/strings.h"

namespace {

constexpr int kPairLevels = 10;
std::array<std::pair<int16_t, int16_t>, kPairLevels> pairStack;  // the saved pairs
int pairLevel = 0;  // pairs on the stack, 0..kPairLevels

// Whether the pattern stands at `at`; a pattern of 4 to 8 bytes (a month key) is compared
// in two overlapping words, inline, as the tally asks it for every record.
bool Same(const uint8_t* at, const std::string& pattern, size_t size) {
    if (size < 4 || size > 8) return std::memcmp(at, pattern.data(), size) == 0;
    uint32_t a, b, c, d;
    std::memcpy(&a, at, 4);
    std::memcpy(&b, pattern.data(), 4);
    std::memcpy(&c, at + size - 4, 4);
    std::memcpy(&d, pattern.data() + size - 4, 4);
    return a == b && c == d;
}

}  // namespace

size_t PatternAnchor(std::string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const uint8_t b = uint8_t(pattern[i]);
        const bool alnum =
            (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (b != 0x20 && b < 0x80 && !alnum) return i;
    }
    return 0;
}

// The pattern's anchor byte is found with memchr, then its first byte tested and the whole
// pattern compared where it would begin. Starts come in rising order, one per anchor hit,
// so the count is kept.
int32_t FindHostBytes(int32_t n, const uint8_t* bytes, int32_t length, const std::string& pattern) {
    if (n < 1 || length < 1 || pattern.empty() || int32_t(pattern.size()) > length) return 0;
    const size_t size = pattern.size(), anchor = PatternAnchor(pattern);
    const uint8_t key = uint8_t(pattern[anchor]), head = uint8_t(pattern[0]);
    const uint8_t* last = bytes + (length - int32_t(size) + 1);  // one past the last start
    for (const uint8_t* from = bytes + anchor; from < last + anchor;) {
        const auto* hit =
            static_cast<const uint8_t*>(std::memchr(from, key, size_t(last + anchor - from)));
        if (hit == nullptr) return 0;
        const uint8_t* start = hit - anchor;
        if (start[0] == head && Same(start, pattern, size) && --n == 0)
            return int32_t(start - bytes) + 1;
        from = hit + 1;
    }
    return 0;
}

int32_t FindBytes(int32_t n, uint16_t segment, uint16_t offset, int32_t length,
                  const std::string& pattern) {
    const int32_t patternLength = int32_t(pattern.size());
    if (n < 1 || length < 1 || patternLength == 0 || patternLength > length) return 0;
    const uint32_t start = pc98::linear(segment, offset);
    if (const uint8_t* bytes = pc98::farPointer(start, uint32_t(length)))
        return FindHostBytes(n, bytes, length, pattern);
    // Not one contiguous stretch of machine memory: byte by byte.
    const uint8_t head = uint8_t(pattern[0]);
    for (int32_t i = 0; i <= length - patternLength; ++i) {
        if (pc98::peek(start + i) != head) continue;
        int32_t k = 1;
        while (k < patternLength && pc98::peek(start + i + k) == uint8_t(pattern[k])) ++k;
        if (k == patternLength && --n == 0) return i + 1;
    }
    return 0;
}

std::string LineFromMemory(uint16_t segment, uint16_t offset) {
    const uint32_t start = pc98::linear(segment, offset);
    const uint32_t available = 0x10000u - offset;  // up to offset FFFFh of the segment
    const uint8_t* host = pc98::farPointer(start, available);
    auto at = [&](uint32_t i) { return host ? host[i] : pc98::peek(start + i); };
    std::string line;
    for (uint32_t i = 0; i < available;) {
        uint8_t c = at(i++);
        if (c == 0x0D || c == 0x0A || c == 0x00) break;
        line += char(c);
        if (IsLeadByte(c) && i < available) line += char(at(i++));
    }
    return line;
}

void CopyToMemory(uint16_t segment, uint16_t offset, const std::string& text) {
    pc98::copyToMachine(pc98::linear(segment, offset), text.data(), uint32_t(text.size()));
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
    return pc98::peekWord(pc98::linear(segment, offset));
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    pc98::pokeWord(pc98::linear(segment, offset), value);
}

// A push onto the full stack is ignored, a pop from the empty stack leaves a and b as
// they are: the stack never reaches past its ten levels.
void PushPair(int16_t a, int16_t b) {
    if (pairLevel < kPairLevels) pairStack[pairLevel++] = {a, b};
}

void PopPair(int16_t& a, int16_t& b) {
    if (pairLevel > 0) std::tie(a, b) = pairStack[--pairLevel];
}
