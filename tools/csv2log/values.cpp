/*
 * Turns the text of time, duration and charge fields into numbers. The readers rest on Numbers,
 * which accepts digits and the given separators and nothing else, and then check the ranges
 * themselves. Each returns its value or a complete message that quotes the field through Shown.
 */
#include "csv2log/values.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "csv2log/text.h"

namespace csv2log {

namespace {

constexpr size_t kMostDigits = 9;  // no value of a field needs more; no long overflows

// Takes `affix` off the front (or the back) of `text` when it stands there.
bool Strip(std::string& text, std::string_view affix, bool back = false) {
    // Must come first: the subtraction below would wrap around for a text shorter than the affix.
    if (text.size() < affix.size()) return false;
    const size_t at = back ? text.size() - affix.size() : 0;
    if (text.compare(at, affix.size(), affix) != 0) return false;
    text.erase(at, affix.size());
    return true;
}

}  // namespace

std::optional<std::vector<long>> Numbers(std::string_view text, std::string_view separators) {
    std::vector<long> values;
    long value = 0;
    size_t digits = 0;
    // Runs one step past the last byte, so that the end closes the last number as a separator
    // does.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            // Refuses an empty piece, as in "12::30", "12:" or an empty text, so a returned list
            // holds at least one number.
            if (digits == 0 || digits > kMostDigits) return std::nullopt;
            values.push_back(value);
            value = 0, digits = 0;
        } else if (text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + (text[i] - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    return values;
}

Read<TimeOfDay> ReadStartTime(std::string_view text) {
    const std::string bad = "start time '" + Shown(text) + "' ";
    const auto parts = Numbers(text, ":");
    if (!parts || parts->size() < 2 || parts->size() > 3) return bad + "is not HH:MM[:SS]";
    const std::vector<long>& p = *parts;
    if (p[0] > 23 || p[1] > 59 || (p.size() == 3 && p[2] > 59)) return bad + "is not a time of day";
    return TimeOfDay{int(p[0]), int(p[1]), p.size() == 3 ? int(p[2]) : 0};
}

// Tries plain and colon forms first; whatever Numbers refuses is then read as numbers with units.
// Both ways meet at the limit of kLongestSeconds.
Read<long> ReadSeconds(std::string_view text, bool minutes) {
    const std::string bad = "duration '" + Shown(text) + "' ";
    long total = 0;
    if (auto parts = Numbers(text, ":")) {
        const std::vector<long>& p = *parts;
        if (p.size() == 2 && !minutes)
            return bad + "could be H:MM or M:SS; name the column in minutes (分, min) for M:SS";
        if (p.size() > 3) return bad + "is not seconds or H:MM:SS";
        // The first number may pass 59: 62:03 in a column of minutes is 62 * 60 + 3 = 3723
        // seconds.
        if (p.size() > 1 && (p.back() > 59 || (p.size() == 3 && p[1] > 59)))
            return bad + "has minutes or seconds above 59";
        // `minutes` changes a single number only: 62 becomes 3720 seconds, while 1:02:03 is 3723
        // in either kind of column.
        total = p.size() == 1   ? (minutes ? p[0] * 60 : p[0])
                : p.size() == 2 ? p[0] * 60 + p[1]
                                : p[0] * 3600 + p[1] * 60 + p[2];
    } else {
        // 1時間2分3秒: each unit at most once, in this order, at least one of them; the
        // minutes and seconds after a larger unit at most 59.
        static const std::pair<std::string_view, long> kUnits[] = {
            {"時間", 3600}, {"分", 60}, {"秒", 1}};
        // `unit` only moves forward, which keeps the units in order and each to one use. In
        // 18分32秒, 18 passes over 時間 and adds 1080, then 32 adds 32, giving 1112.
        size_t at = 0, unit = 0;
        while (at < text.size()) {
            size_t end = at;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            if (end == at || end - at > 6) return bad + "is not seconds, H:MM:SS or 18分32秒";
            long value = 0;
            for (size_t i = at; i < end; ++i) value = value * 10 + (text[i] - '0');
            // At the end of the text no unit matches, so a last number without one, as in 18分32,
            // is refused.
            while (unit < std::size(kUnits) &&
                   text.compare(end, kUnits[unit].first.size(), kUnits[unit].first) != 0)
                ++unit;
            if (unit == std::size(kUnits)) return bad + "is not seconds, H:MM:SS or 18分32秒";
            // `at > 0` spares the first number: 90分 is 5400 seconds, but 1時間90分 is refused.
            if (unit > 0 && value > 59 && at > 0) return bad + "has minutes or seconds above 59";
            total += value * kUnits[unit].second;
            at = end + kUnits[unit].first.size();
            ++unit;
        }
        if (at == 0) return bad + "is empty";
    }
    if (total > kLongestSeconds) return bad + "is longer than 99:59:59";
    return total;
}

Read<long> ReadYen(std::string_view field) {
    const std::string bad = "charge '" + Shown(field) + "' ";
    std::string text(field);
    // The || stops at the first mark that is found, so one yen sign at most comes off. It must be
    // the very first thing in the field, as blanks are trimmed only afterwards; "¥ 240" is thus
    // read as 240.
    Strip(text, "¥") || Strip(text, "￥") || Strip(text, "\\");
    Strip(text, "円", true);
    text = Trim(text);
    // The fraction goes before the commas are looked at, so 1,240.00 is checked as 1,240.
    if (const size_t point = text.find('.'); point != std::string::npos) {
        const std::string fraction = text.substr(point + 1);
        // With no separators, Numbers wants digits alone and at least one, so "240." is refused.
        if (!Numbers(fraction, "")) return bad + "is not a number of yen";
        if (fraction.find_first_not_of('0') != std::string::npos)
            return bad + "holds a fraction of a yen; the log holds whole yen";
        text.erase(point);
    }
    if (text.find(',') != std::string::npos) {
        const size_t first = text.find(',');
        // In 1,240 the comma stands at 1 and four bytes remain from there, a multiple of four;
        // 1,24 leaves three and is refused.
        if (!Numbers(text, ",") || first > 3 || (text.size() - first) % 4 != 0)
            return bad + "is not a whole number of yen";
        for (size_t at = first; at < text.size(); at += 4)
            if (text[at] != ',') return bad + "is not a whole number of yen";
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    }
    // Without separators the list holds exactly one number, hence the [0] below.
    const auto value = Numbers(text, "");
    if (!value) return bad + "is not a whole number of yen";
    if ((*value)[0] > kLargestCharge) return bad + "is above 99999 yen";
    return (*value)[0];
}

}  // namespace csv2log
