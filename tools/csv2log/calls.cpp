/*
 * Turns the fields of one row into a Call, and a Call into the bytes of a log record. Convert asks
 * PassedOver first, checks the field count, then lets ReadCall fill a Call or give a reason; once
 * the rows are read, SortCalls orders the calls and RecordText writes them out. Names and numbers
 * are held in Shift-JIS from ReadCall on, so their byte limits are measured after that conversion.
 */
#include "csv2log/calls.h"

#include <algorithm>
#include <tuple>

#include "accesslog/record.h"
#include "csv2log/text.h"
#include "pc98/pc98.h"
#include "util/strings.h"

namespace csv2log {

namespace {

// The telephone number only has to keep each record well within the 251 bytes that may lie
// between the starts of two records.
constexpr size_t kPhoneBytes = 40;

// Three values of 0..99 as two digits each, `separator` between them: 95/03/07, 23:41:05.
std::string Pairs(int a, int b, int c, char separator) {
    return TwoDigitText(a) + separator + TwoDigitText(b) + separator + TwoDigitText(c);
}

// Writes `text` into the record `line` at the column's place.
void Put(std::string& line, RecordColumn column, const std::string& text) {
    // Positions count from 1, so position 1 is offset 0. As many bytes go out as come in, which
    // keeps the later columns in place.
    line.replace(size_t(column.position - 1), text.size(), text);
}

// Why the net name or telephone number `text` (Shift-JIS, from `field`) would not read back
// whole, or nothing.
std::optional<std::string> Unreadable(const std::string& text, const std::string& field,
                                      const std::string& what) {
    const std::string quoted = what + " '" + Shown(field) + "' ";
    // More question marks in `text` than in `field` mean that some stand in for characters the
    // conversion could not write. "A?B" has one on both sides and passes.
    if (std::count(text.begin(), text.end(), '?') != std::count(field.begin(), field.end(), '?'))
        return quoted + "holds characters that Shift-JIS lacks";
    if (FindCharacter(text, "", true) != std::string::npos) return quoted + "holds a control byte";
    // ZUVEL ends a name at '[', skips text between double quotes when it looks for '[', and
    // starts a record wherever "YY/MM/" stands.
    if (FindCharacter(text, "[\"") != std::string::npos) return quoted + "may not hold '[' or '\"'";
    if (HoldsMonthKey(text)) return quoted + "may not hold a date like 95/03/";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PassedOver(const std::vector<std::string>& fields,
                                      const Columns& columns) {
    // Convert calls this before it checks the field count, so a short row may lack the date field;
    // it then counts as empty.
    const size_t at = size_t(columns.field[kDate]);
    const std::string date = at < fields.size() ? Trim(fields[at]) : "";
    if (date.empty()) return "a row without a date";
    for (std::string_view total : {"合計", "小計", "総計", "total", "subtotal"})
        if (Lower(date) == total) return "a totals row ('" + Shown(date) + "')";
    return std::nullopt;
}

std::optional<std::string> ReadCall(const std::vector<std::string>& fields, const Columns& columns,
                                    DateOrder order, Call& call) {
    auto field = [&](Column c) {
        const int at = columns.field[c];
        return at == Columns::kAbsent ? std::string() : Trim(fields[size_t(at)]);
    };
    // Each reader returns the value or a string with the reason, and the first reason ends the
    // row. `call` is then filled only in part, so the caller must drop it.
    const auto date = ReadDate(field(kDate), order);
    if (auto* why = std::get_if<std::string>(&date)) return *why;
    call.date = std::get<Date>(date);
    const auto start = ReadStartTime(field(kTime));
    if (auto* why = std::get_if<std::string>(&start)) return *why;
    call.start = std::get<TimeOfDay>(start);
    const auto seconds = ReadSeconds(field(kDuration), columns.minutes);
    if (auto* why = std::get_if<std::string>(&seconds)) return *why;
    call.seconds = std::get<long>(seconds);
    const auto yen = ReadYen(field(kCharge));
    if (auto* why = std::get_if<std::string>(&yen)) return *why;
    call.yen = std::get<long>(yen);

    // The name is a required column, so its index is not compared with kAbsent.
    const std::string name = TrimLeading(fields[size_t(columns.field[kName])]);
    call.net = pc98::sjis(name);
    if (auto why = Unreadable(call.net, name, "net name")) return why;
    if (call.net.size() > kNetNameBytes)
        return "net name '" + Shown(name) + "' is longer than " + std::to_string(kNetNameBytes) +
               " bytes in Shift-JIS";
    // Without a telephone column this is empty, and the record ends in "[]".
    const std::string phone = field(kPhone);
    call.phone = pc98::sjis(phone);
    if (auto why = Unreadable(call.phone, phone, "telephone number")) return why;
    if (call.phone.size() > kPhoneBytes)
        return "telephone number '" + Shown(phone) + "' is longer than " +
               std::to_string(kPhoneBytes) + " bytes";
    return std::nullopt;
}

std::string RecordText(const Call& c) {
    std::string line(size_t(kNetNameStart - 1), ' ');
    Put(line, kDateColumn, Pairs(c.date.year % 100, c.date.month, c.date.day, '/'));
    Put(line, kStartColumn, Pairs(c.start.hour, c.start.minute, c.start.second, ':'));
    // 3725 seconds become 01:02:05. The hours are not wrapped, so they must stay below 100.
    Put(line, kDurationColumn,
        Pairs(int(c.seconds / 3600), int(c.seconds / 60 % 60), int(c.seconds % 60), ':'));
    std::string yen = std::to_string(c.yen);
    // Blanks go on the left: 120 in a column five wide becomes two blanks and 120. The difference
    // is unsigned, so the charge must not have more digits than the column is wide.
    yen.insert(0, size_t(kChargeColumn.width) - yen.size(), ' ');
    Put(line, kChargeColumn, yen);
    return line + c.net + "[" + c.phone + "]\r\n";
}

void SortCalls(std::vector<Call>& calls) {
    // The key holds the full year: 1999 sorts before 2000, though the records show 99 and 00.
    std::stable_sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) {
        auto key = [](const Call& c) {
            return std::make_tuple(c.date.year, c.date.month, c.date.day, c.start.hour,
                                   c.start.minute, c.start.second);
        };
        return key(a) < key(b);
    });
}

}  // namespace csv2log
