// Small procedures shared by the driver and the graphs: number fields, the carry of
// seconds into minutes and hours, the heap sort and the stack of saved screen areas.
#include "driver/helpers.h"

#include <cmath>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "graphics/pages.h"
#include "util/strings.h"

std::array<uint16_t, 11> SaveStack{};

namespace {

constexpr uint16_t kFirstStore = 0xB801;  // paragraph of the first saved area, page 1
constexpr int kMaxLevel = 10;
constexpr uint8_t kSaveAreaMode = 0xB7;  // save planes B, R, G, text codes and attributes

uint16_t gStackCreated = 0;  // first-use marker: 0 until the stack exists, then B801h

// The characters of a Shift-JIS byte string, one or two bytes each.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = IsLeadByte(uint8_t(s[i])) && i + 1 < s.size() ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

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

}  // namespace

std::string DecimalText(int32_t value) {
    std::string digits = std::to_string(int64_t(value) < 0 ? -int64_t(value) : int64_t(value));
    return (value < 0 ? "-" : " ") + digits;
}

std::string FormatField(int16_t width, int32_t value, const std::string& fill) {
    if (width <= 0) return "";
    std::string s = DecimalText(value);
    size_t start = 0;
    const std::string fullWidthBlank = "\x81\x40";
    while (start < s.size()) {
        if (s[start] == ' ')
            start += 1;
        else if (s.compare(start, 2, fullWidthBlank) == 0)
            start += 2;
        else
            break;
    }
    // An empty fill pads with blanks.
    std::string pad = fill.empty() ? std::string(" ") : Characters(fill).front();
    std::vector<std::string> chars(size_t(width), pad);
    for (std::string& c : Characters(s.substr(start))) chars.push_back(std::move(c));
    std::string out;
    for (size_t i = chars.size() - size_t(width); i < chars.size(); ++i) out += chars[i];
    return out;
}

// Worked in 64 bits and wrapped to 32: for the most negative durations 60 x t lies below
// the 32-bit range.
void SplitTimeCarry(int32_t& hours, int32_t& minutes, int32_t& seconds) {
    int64_t t = int64_t(std::floor(double(seconds) / 60.0));
    seconds = int32_t(seconds - 60 * t);
    minutes = int32_t(minutes + t);
    t = int64_t(std::floor(double(minutes) / 60.0));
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

// A level outside the stack (a save with 10 areas on it, a restore with none) does
// nothing, rather than reach past SaveStack.
void SaveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (gStackCreated == 0) {
        SaveStack.fill(0);
        SaveStack[0] = kFirstStore;
        SaveLevel = 0;
        gStackCreated = kFirstStore;
    }
    uint16_t size = 0;
    if (y2 != 0) {
        if (SaveLevel < 0 || SaveLevel >= kMaxLevel) return;
        uint16_t segment = SaveStack[SaveLevel];
        ScreenAreaStore(int16_t(kSaveAreaMode), x1, y1, x2, y2, segment, size);
        ++SaveLevel;
        SaveStack[SaveLevel] = segment;
        return;
    }
    if (SaveLevel < 1 || SaveLevel > kMaxLevel) return;
    --SaveLevel;
    uint16_t segment = SaveStack[SaveLevel];
    ScreenAreaStore(0, 0, 0, 0, 0, segment, size);
}
