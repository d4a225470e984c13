// Counters, character classes, decimal values and the small text routines.
#include "util/strings.h"

#include <algorithm>

int16_t IncrementVar(int16_t& v) {
    // Going through uint16_t makes the counter wrap: 32767 becomes -32768, and -1 becomes 0.
    return v = int16_t(uint16_t(v) + 1);
}

int16_t DecrementVar(int16_t& v) {
    return v = int16_t(uint16_t(v) - 1);
}

// Has to walk from the start of the text: the second byte of a character may lie in the lead-byte
// range too, so the byte alone does not tell its class.
int16_t CharByteClass(std::string_view text, int32_t position) {
    if (position < 1 || position > int32_t(text.size())) return 0;
    int32_t p = 1;
    while (true) {
        bool wide = IsLeadByte(uint8_t(text[p - 1]));
        if (p == position) return wide ? 2 : 1;
        if (wide && p + 1 == position) return 3;
        p += wide ? 2 : 1;
    }
}

// Walks the host bytes with pointers: the tally reads six parts of every record.
int32_t PartValue(std::string_view text, int32_t start, int32_t length) {
    const int64_t first = start < 1 ? 1 : start;
    // Clips the part to the text: start -1 with length 4 leaves positions 1 and 2. The sum is made
    // in 64 bits, so a large start plus length cannot overflow.
    const int64_t end = std::min<int64_t>(int64_t(start) + length, int64_t(text.size()) + 1);
    if (first >= end) return 0;
    const char* p = text.data() + (first - 1);
    const char* const stop = text.data() + (end - 1);
    while (p < stop && (*p == ' ' || *p == '\t')) ++p;
    bool negative = false;
    if (p < stop && (*p == '+' || *p == '-')) negative = *p++ == '-';
    uint32_t value = 0;
    // Stops at the first byte that is no digit; without digits the value stays 0. Unsigned
    // arithmetic lets a long number wrap modulo 2^32 instead of overflowing.
    for (; p < stop && uint8_t(*p - '0') <= 9; ++p) value = value * 10 + uint32_t(*p - '0');
    return int32_t(negative ? 0u - value : value);
}

std::string BitsText(uint16_t v) {
    // 255 still gives 8 digits; 256 gives 16, as 0000000100000000.
    int bits = v <= 255 ? 8 : 16;
    std::string text;
    for (int k = bits - 1; k >= 0; --k) text += (v >> k) & 1 ? '1' : '0';
    return text;
}

int32_t BitsValue(const std::string& text) {
    uint32_t value = 0;
    size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        size_t k = n - 1 - i;  // places from the right end
        // Any byte but 1 counts as a zero that keeps its place. Places from 32 up are dropped, as
        // a shift that wide is undefined; 32 ones give -1.
        if (text[i] == '1' && k < 32) value += uint32_t(1) << k;
    }
    return int32_t(value);
}

int32_t CharIndexAt(const std::string& text, int32_t position) {
    if (position < 1 || position > int32_t(text.size())) return 0;
    int32_t index = 0;
    // Both bytes of a double-byte character give the same index, since p steps from its first byte
    // past its second.
    for (int32_t p = 1; p <= position; p += IsLeadByte(uint8_t(text[p - 1])) ? 2 : 1) ++index;
    return index;
}

int16_t CharWidthAt(const std::string& text, int32_t n) {
    if (n < 1) return 0;
    int32_t index = 0;
    for (size_t p = 0; p < text.size();) {
        int16_t width = IsLeadByte(uint8_t(text[p])) ? 2 : 1;
        if (++index == n) return width;
        p += width;
    }
    return 0;
}

int16_t InQuotes(int32_t position, const std::string& text) {
    if (position < 1) return 0;
    int32_t end = std::min<int32_t>(position, int32_t(text.size()) + 1);
    int quotes = 0;
    int32_t p = 1;
    while (p < end) {
        uint8_t c = uint8_t(text[p - 1]);
        if (c == '"') ++quotes;
        p += IsLeadByte(c) ? 2 : 1;
    }
    // A quote mark itself counts as outside, be it the opening or the closing one. In a"b"c only
    // position 3 gives 1.
    if (position <= int32_t(text.size()) && p == position && text[p - 1] == '"') return 0;
    return quotes % 2;
}

void BlankControls(std::string& text) {
    for (size_t p = 0; p < text.size();) {
        uint8_t c = uint8_t(text[p]);
        // Each byte is replaced by one blank, so the length and all later positions stay as they
        // are.
        if (c == 0x00 || c == 0x09) text[p] = ' ';
        p += IsLeadByte(c) ? 2 : 1;
    }
}

std::string TwoDigitText(int value) {
    // Keeps the last two digits of a larger value: 123 gives 23.
    return {char('0' + value / 10 % 10), char('0' + value % 10)};
}
