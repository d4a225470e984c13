/*
 * Reads an access log line by line and reports, at most once per line, what would be misread.
 * CheckLine judges a line by itself and against the time of the last good line, which it keeps in
 * `last`; CheckLog adds what depends on the line's place in the file, namely its distance from the
 * record before and its line end. CheckLine tests the length first, then the fixed columns, then
 * the name and number, and later tests rely on earlier ones having passed.
 */
#include "csv2log/check.h"

#include <array>
#include <iostream>
#include <optional>

#include "accesslog/record.h"
#include "csv2log/fields.h"
#include "csv2log/input.h"
#include "csv2log/text.h"
#include "pc98/pc98.h"
#include "util/calendar.h"
#include "util/strings.h"

namespace csv2log {

namespace {

// The free bytes between a record's fields, which a terminal writes as blanks.
constexpr std::array<RecordColumn, 4> kFields = {kDateColumn, kStartColumn, kDurationColumn,
                                                 kChargeColumn};
bool IsFree(int32_t position) {
    // A column covers the positions from its first up to, but not including, position + width: one
    // at 14 that is 8 wide takes 14 to 21, and 22 is free.
    for (const RecordColumn& c : kFields)
        if (position >= c.position && position < c.position + c.width) return false;
    return true;
}

// The Shift-JIS bytes of a field as a message shows them.
std::string ShownField(std::string_view line, RecordColumn column) {
    // The line must reach the column, since substr throws when it starts past the end. CheckLine
    // makes sure of that with its length test.
    return Shown(pc98::utf8(line.substr(size_t(column.position - 1), size_t(column.width))));
}

// What ZUVEL would misread in one line of a log (without its line end), or nothing. `last`
// is the date and time of the line before (YYYYMMDDHHMMSS), which the month search needs in
// order: a line earlier than it is reported too.
std::optional<std::string> CheckLine(std::string_view line, std::string& last) {
    auto digits = [&line](int32_t from, int32_t count) {  // positions counted from 1
        // A range that runs past the end of the line counts as not being digits, so no byte
        // outside it is read.
        if (size_t(from - 1 + count) > line.size()) return false;
        for (size_t i = size_t(from - 1); i < size_t(from - 1 + count); ++i)
            if (line[i] < '0' || line[i] > '9') return false;
        return true;
    };
    auto at = [&line](int32_t position) { return line[size_t(position - 1)]; };
    auto value = [&line](int32_t from) {
        // Two digits as a number: '9' and '5' give 9 * 10 + 5 = 95. Call it only after digits()
        // has accepted the place.
        return (line[size_t(from - 1)] - '0') * 10 + line[size_t(from)] - '0';
    };
    // HH:MM:SS at the column's place, the hours at most `hours`.
    auto time = [&](RecordColumn c, int hours) {
        const int32_t p = c.position;
        return digits(p, 2) && at(p + 2) == ':' && digits(p + 3, 2) && at(p + 5) == ':' &&
               digits(p + 6, 2) && value(p) <= hours && value(p + 3) <= 59 && value(p + 6) <= 59;
    };
    constexpr size_t kFieldsEnd = size_t(kNetNameStart - 1);
    // This comes first because at() does not check its position; from here on the fixed columns
    // can be read freely.
    if (line.size() < kFieldsEnd)
        return "too short for a record (" + std::to_string(line.size()) + " bytes)";
    const int32_t d = kDateColumn.position;
    if (!digits(d, 2) || at(d + 2) != '/' || !digits(d + 3, 2) || at(d + 5) != '/' ||
        !digits(d + 6, 2))
        return "does not start with a date YY/MM/DD";
    // A two-digit year needs its century before the day can be checked, as the length of February
    // depends on the full year. The month is tested before it is handed to DaysInMonth.
    const int year = LogYear(value(d)), month = value(d + 3), day = value(d + 6);
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return "the date " + ShownField(line, kDateColumn) + " does not exist";
    for (int32_t p = 1; p <= int32_t(kFieldsEnd); ++p)
        if (IsFree(p) && at(p) != ' ')
            return "a column has slipped (blanks expected at 9-13, 22, 31-34 and 40-42)";
    if (!time(kStartColumn, 23))
        return "the start time '" + ShownField(line, kStartColumn) + "' is not HH:MM:SS";
    if (!time(kDurationColumn, 99))
        return "the connection time '" + ShownField(line, kDurationColumn) + "' is not HH:MM:SS";
    const std::string_view charge =
        line.substr(size_t(kChargeColumn.position - 1), size_t(kChargeColumn.width));
    // After the leading blanks there must be digits up to the column's end. "  120" passes; "120
    // " fails at its first trailing blank, and a column of blanks alone has no first digit.
    const size_t first = charge.find_first_not_of(' ');
    if (first == std::string_view::npos ||
        charge.find_first_not_of("0123456789", first) != std::string_view::npos)
        return "the charge '" + ShownField(line, kChargeColumn) + "' is not right-aligned yen";
    const std::string_view rest = line.substr(kFieldsEnd);
    if (HoldsMonthKey(rest)) return "a date like 95/03/ in the name starts a record of its own";
    // The length 2 is given because a plain literal would end at the NUL. CR and NUL come before
    // the general control byte test, so they get their own message.
    if (FindCharacter(rest, std::string_view("\r\0", 2)) != std::string_view::npos)
        return "a CR or NUL inside the line ends the record there";
    if (const size_t c = FindCharacter(rest, "", true); c != std::string_view::npos)
        return "the name or number holds the control byte " + Shown(rest.substr(c, 1));
    // Steps by whole characters, so the second byte of a pair is not mistaken for a lead byte. A
    // lead byte with nothing after it is the half character reported.
    for (size_t i = 0; i < rest.size(); i += IsLeadByte(uint8_t(rest[i])) ? 2 : 1)
        if (i + 1 == rest.size() && IsLeadByte(uint8_t(rest[i])))
            return "the line ends in half a two-byte character, which takes the line end with it";
    const auto s = kStartColumn.position - 1;
    // March 7, 1995 at 23:41:05 becomes "19950307234105". The parts have fixed widths, so
    // comparing the strings compares the times. Equal times pass, and the first line passes
    // because `last` is still empty.
    std::string when = std::to_string(year) + std::string(line.substr(3, 2)) +
                       std::string(line.substr(6, 2)) + std::string(line.substr(size_t(s), 2)) +
                       std::string(line.substr(size_t(s + 3), 2)) +
                       std::string(line.substr(size_t(s + 6), 2));
    if (when < last) return "earlier than the line before: the log must be in time order";
    // Set only for a line that passed, so one bad date does not make the good lines after it look
    // early.
    last = std::move(when);
    return std::nullopt;
}

}  // namespace

int CheckLog(const std::string& path) {
    std::string error;
    const auto input = Input::Open(path, error);
    if (!input) {
        std::cerr << "zuvel-csv2log: " << error << "\n";
        return 1;
    }
    const std::string& name = input->name();
    std::string line, last, key;  // key: the month key of the last record, at `start`
    size_t lines = 0, found = 0, lfOnly = 0, offset = 0, start = 0;
    Input::End end;
    while (input->next(line, end)) {
        ++lines;
        // The check cannot go on here: without the line's full length, the offsets of later lines
        // would be unknown.
        if (end == Input::End::kTooLong) {
            std::cout << name << ":" << lines << ": the line is longer than " << kLineBytes
                      << " bytes; the check stops here\n";
            ++found;
            break;
        }
        std::optional<std::string> problem = CheckLine(line, last);
        // The distance matters only between records of the same month, that is, with the same
        // first six bytes, such as "95/03/". The first record of a new month is not measured.
        if (!problem && line.substr(0, 6) == key && offset - start > size_t(kRecordReach))
            problem = "begins " + std::to_string(offset - start) +
                      " bytes after the record before it, beyond the " +
                      std::to_string(kRecordReach) + " bytes within which ZUVEL finds the next";
        // Done even for a line with a problem: it still begins with a month key, so the next
        // distance is measured from it.
        if (line.size() >= 6 && HoldsMonthKey(line.substr(0, 6))) {
            key = line.substr(0, 6);
            start = offset;
        }
        if (!problem && end == Input::End::kNone) problem = "the line does not end in CR LF";
        if (!problem && end == Input::End::kLf) ++lfOnly;
        if (problem) {
            std::cout << name << ":" << lines << ": " << *problem << "\n";
            ++found;
        }
        // `line` comes without its line end, which is added here to keep `offset` a true file
        // position: 60 bytes and CR LF advance it by 62.
        offset += line.size() + (end == Input::End::kCrLf ? 2 : end == Input::End::kLf ? 1 : 0);
    }
    // next() returns false at the end of the input and on a read error alike; this tells them
    // apart before the count is printed.
    if (input->failed()) {
        std::cerr << "zuvel-csv2log: cannot read " << name << "\n";
        return 1;
    }
    std::cout << name << ": " << lines << " lines, " << found << " that ZUVEL would misread\n";
    if (lfOnly > 0)
        std::cout << name << ": note: " << lfOnly
                  << " lines end in LF alone, not CR LF; ZUVEL reads them as it reads CR LF\n";
    return found == 0 ? 0 : 1;
}

}  // namespace csv2log
