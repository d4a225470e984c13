/*
 * Reads a date as a bill writes it and returns a real calendar day or the reason it is refused.
 * ReadDate first looks for an era at the start of the text, then tries the kanji form, then digits
 * between '-' or '/'; all three end in one year, month and day triple. That triple passes the same
 * checks for the log's years and for the calendar, and an era date must also lie within its era.
 */
#include "csv2log/dates.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "csv2log/text.h"
#include "util/calendar.h"
#include "util/strings.h"

namespace csv2log {

namespace {

// The eras of the years a log holds, newest first, with the day each began (an era's
// first year is its year 1, 元年).
struct Era {
    std::string_view kanji;
    char letter;
    Date first;
};
// The order matters: ReadDate takes the entry before an era as the one that followed it and ended
// it.
constexpr std::array<Era, 3> kEras = {{
    {"令和", 'r', {2019, 5, 1}},
    {"平成", 'h', {1989, 1, 8}},
    {"昭和", 's', {1926, 12, 25}},
}};

// Tuples compare from left to right, so year, month and day in this order give calendar order.
auto Key(const Date& d) {
    return std::make_tuple(d.year, d.month, d.day);
}

std::string Iso(const Date& d) {
    return std::to_string(d.year) + "-" + TwoDigitText(d.month) + "-" + TwoDigitText(d.day);
}

// "Y年M月D日" (Y may be 元 where `eraYear`), as three numbers; nullopt for anything else.
std::optional<std::array<long, 3>> KanjiDate(std::string_view text, bool eraYear) {
    static constexpr std::array<std::string_view, 3> kUnits = {"年", "月", "日"};
    std::array<long, 3> values{};
    size_t at = 0;
    for (size_t n = 0; n < kUnits.size(); ++n) {
        // Each number is the text between the last unit and the next: "8年12月1日" gives 8, 12 and 1.
        // Units that are missing or out of order fail here, and text left after 日 fails at the
        // end.
        size_t end = text.find(kUnits[n], at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view number = text.substr(at, end - at);
        if (n == 0 && eraYear && number == "元") {
            values[n] = 1;
        } else {
            const auto value = Numbers(number, "");
            if (!value) return std::nullopt;
            values[n] = (*value)[0];
        }
        at = end + kUnits[n].size();
    }
    if (at != text.size()) return std::nullopt;
    return values;
}

// The parts of a date of digits between '-' or '/', with the digits each part has.
struct NumericDate {
    std::array<long, 3> values{};
    std::array<size_t, 3> digits{};
};
std::optional<NumericDate> Numeric(std::string_view text) {
    const auto values = Numbers(text, "-/");
    // Three values mean two separators, so `part` below cannot pass 2. "2026-12-01" has the digit
    // counts 4, 2 and 2, which later tell where the year stands.
    if (!values || values->size() != 3) return std::nullopt;
    NumericDate d;
    size_t part = 0;
    for (char c : text) {
        if (c == '-' || c == '/')
            ++part;
        else
            ++d.digits[part];
    }
    std::copy(values->begin(), values->end(), d.values.begin());
    return d;
}

}  // namespace

std::optional<DateOrder> DateOrderNamed(std::string_view name) {
    if (name == "ymd") return DateOrder::kYmd;
    if (name == "mdy") return DateOrder::kMdy;
    if (name == "dmy") return DateOrder::kDmy;
    return std::nullopt;
}

Read<Date> ReadDate(std::string_view text, DateOrder order) {
    const std::string bad = "date '" + Shown(text) + "' ";
    const Era* era = nullptr;
    std::array<long, 3> ymd{};
    std::string_view rest = text;
    for (const Era& e : kEras) {
        if (rest.substr(0, e.kanji.size()) == e.kanji) {
            era = &e;
            // Setting the bit 0x20 turns 'R' into 'r', so either case works. The digit after the
            // letter is required, so a word that merely starts with r, h or s is not taken for an
            // era.
            rest.remove_prefix(e.kanji.size());
        } else if (rest.size() > 1 && (rest[0] | 0x20) == e.letter && rest[1] >= '0' &&
                   rest[1] <= '9') {
            era = &e;
            rest.remove_prefix(1);
        }
        if (era) break;
    }
    if (era) {
        // Kanji after a kanji era name, digits between '.', '/' or '-' after its letter.
        const bool kanji = text.size() - rest.size() > 1;
        const auto kanjiParts = kanji ? KanjiDate(rest, true) : std::nullopt;
        const auto parts = kanji ? std::nullopt : Numbers(rest, "./-");
        if (kanjiParts) {
            ymd = *kanjiParts;
        } else if (parts && parts->size() == 3) {
            std::copy(parts->begin(), parts->end(), ymd.begin());
        } else {
            return bad + "is not an era date such as 令和8年12月1日 or R8.12.1";
        }
        // Must come before the sum below, where year 0 would turn into the year before the era
        // began.
        if (ymd[0] < 1) return bad + "has no year 0 in its era";
        // Year 1 is the year the era began: 令和8年 is 8 + 2019 - 1 = 2026, and 平成7年 is 7 + 1989 - 1
        // = 1995.
        ymd[0] += era->first.year - 1;
    } else if (const auto kanjiParts = KanjiDate(text, false)) {
        ymd = *kanjiParts;
    } else if (const auto numeric = Numeric(text)) {
        const auto& [v, digits] = *numeric;
        // A leading four-digit year is read as year, month, day whatever `order` says; `order`
        // counts only when the year is last.
        if (digits[0] == 4) {
            ymd = v;
        } else if (digits[2] == 4 && order == DateOrder::kYmd) {
            return bad +
                   "has its year last; say how to read it with --date-order=mdy or dmy "
                   "(--date-order=ymd|mdy|dmy, default ymd)";
        } else if (digits[2] == 4) {
            // 03/07/1995 is March 7 with mdy and July 3 with dmy.
            ymd = order == DateOrder::kMdy ? std::array<long, 3>{v[2], v[0], v[1]}
                                           : std::array<long, 3>{v[2], v[1], v[0]};
        } else {
            return bad + "has no four-digit year";
        }
    } else {
        return bad + "is not a date such as 2026-12-01, 2026年12月1日 or 令和8年12月1日";
    }
    if (ymd[0] < kFirstLogYear || ymd[0] > kLastLogYear)
        return bad + "is in " + std::to_string(ymd[0]) + ", outside the years a log holds (" +
               std::to_string(kFirstLogYear) + ".." + std::to_string(kLastLogYear) + ")";
    const Date date{int(ymd[0]), int(ymd[1]), int(ymd[2])};
    // The month is checked first, so DaysInMonth is asked only about months 1 to 12.
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month))
        return bad + "does not exist";
    if (era) {
        // The newest era has no successor and so no end. 平成31年4月30日 passes, but 平成31年5月1日 is
        // refused, because 令和 began that day; 平成1年1月7日 is refused as a day too early.
        const Era* next = era == kEras.begin() ? nullptr : era - 1;
        if (Key(date) < Key(era->first) || (next && Key(date) >= Key(next->first)))
            return bad + "lies outside " + std::string(era->kanji) + ", which began " +
                   Iso(era->first) + (next ? " and ended before " + Iso(next->first) : "");
    }
    return date;
}

}  // namespace csv2log
