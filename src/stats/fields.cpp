// Number fields, the carry of seconds into minutes and hours and the heap sort.
#include "stats/fields.h"

#include <charconv>
#include <iterator>
#include <utility>

#include "util/strings.h"

namespace {

// Moves a(i) down the max-heap a(1) .. a(last).
void SiftDown(int32_t* a, int32_t i, int32_t last) {
    while (2 * i <= last) {
        int32_t child = 2 * i;
        if (child + 1 <= last && a[child + 1] > a[child]) ++child;
        if (a[i] >= a[child]) return;
        std::swap(a[i], a[child]);
        i = child;
    }
}

// `n` / 60 rounded down, also below zero.
int64_t SixtiethsDown(int64_t n) {
    return n >= 0 ? n / 60 : -((59 - n) / 60);
}

}  // namespace

std::string DecimalText(int32_t value) {
    char text[12];  // sign place and up to ten digits
    text[0] = value < 0 ? '-' : ' ';
    const uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    return std::string(text, std::to_chars(text + 1, std::end(text), magnitude).ptr);
}

// The digits and sign are single bytes; the fill character may be a double-byte one.
std::string FormatField(int16_t width, int32_t value, const std::string& fill) {
    if (width <= 0) return "";
    const std::string s = DecimalText(value);
    const size_t start = s[0] == ' ' ? 1 : 0;
    const size_t shown = s.size() - start;
    if (shown >= size_t(width)) return s.substr(s.size() - size_t(width));
    // An empty fill pads with blanks.
    const size_t padBytes =
        !fill.empty() && IsLeadByte(uint8_t(fill[0])) && fill.size() > 1 ? 2 : 1;
    const std::string pad = fill.empty() ? std::string(" ") : fill.substr(0, padBytes);
    std::string out;
    out.reserve(pad.size() * (size_t(width) - shown) + shown);
    for (size_t i = shown; i < size_t(width); ++i) out += pad;
    out.append(s, start, shown);
    return out;
}

// Worked in 64 bits and wrapped to 32: for the most negative durations 60 x t lies below
// the 32-bit range.
void SplitTimeCarry(int32_t& hours, int32_t& minutes, int32_t& seconds) {
    int64_t t = SixtiethsDown(seconds);
    seconds = int32_t(seconds - 60 * t);
    minutes = int32_t(minutes + t);
    t = SixtiethsDown(minutes);
    minutes = int32_t(minutes - 60 * t);
    hours = int32_t(hours + t);
}

void SortAscending(int32_t* a, int32_t n) {
    if (n <= 1) return;
    for (int32_t i = n / 2; i >= 1; --i) SiftDown(a, i, n);
    for (int32_t last = n; last > 1; --last) {
        std::swap(a[1], a[last]);
        SiftDown(a, 1, last - 1);
    }
}
