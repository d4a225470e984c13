/*
 * Works out which field of a row holds which value. A header and a --columns list both go through
 * ColumnsOf, which cleans each name with NameAndUnit, looks it up with ColumnNamed and refuses
 * duplicates and missing required columns; only a list is refused for unknown names. UsualColumns
 * serves when there is neither, and IsHeader tells the caller whether the first row is a header at
 * all.
 */
#include "csv2log/columns.h"

#include <algorithm>
#include <optional>

#include "csv2log/text.h"

namespace csv2log {

namespace {

// Places in `names` that a column does not need stay empty, and the code that reads them must skip
// or stop at those.
struct ColumnNames {
    std::string_view what;  // as messages name the column
    std::array<std::string_view, 6> names;
};
// The rows must follow the order of the enum Column, since a Column is used as the index.
constexpr std::array<ColumnNames, kColumnCount> kColumnNames = {{
    {"the date", {"日付", "利用日", "date"}},
    {"the start time", {"開始時刻", "時刻", "time", "start"}},
    {"the duration", {"通話時間", "利用時間", "duration"}},
    {"the charge", {"料金", "金額", "通話料", "charge", "amount"}},
    {"the net's name", {"相手先", "通話先", "接続先", "name", "net"}},
    {"the telephone number", {"電話番号", "相手先番号", "number", "phone"}},
}};

// The names of a column as a message lists them: "料金, 金額, ... or amount".
std::string NamesOf(Column column) {
    std::string list;
    const auto& names = kColumnNames[column].names;
    for (size_t n = 0; n < names.size() && !names[n].empty(); ++n) {
        // " or " goes before the last name, the one followed by an empty place or the array's end:
        // "日付, 利用日 or date".
        if (n > 0) list += n + 1 < names.size() && !names[n + 1].empty() ? ", " : " or ";
        list += names[n];
    }
    return list;
}

// A header field as its name and its unit: without blanks, a byte-order mark and the unit in
// parentheses (ASCII or full-width) after the name.
std::pair<std::string, std::string> NameAndUnit(std::string_view field) {
    std::string name = Trim(field);
    if (name.rfind("\xEF\xBB\xBF", 0) == 0) name = Trim(name.substr(3));
    std::string unit;
    // "通話時間(分:秒)" gives the name 通話時間 and the unit "(分:秒)". A parenthesis at the very start is
    // left alone, as no name would remain before it.
    for (std::string_view open : {"(", "（"}) {
        if (const size_t at = name.find(open); at != std::string::npos && at > 0) {
            unit = name.substr(at);
            name = Trim(name.substr(0, at));
        }
    }
    return {Lower(name), Lower(unit)};
}

std::optional<Column> ColumnNamed(std::string_view name) {
    for (size_t c = 0; c < kColumnCount; ++c)
        for (std::string_view known : kColumnNames[c].names)
            if (!known.empty() && name == known) return Column(c);
    return std::nullopt;
}

// The columns of `names` (a header's or a list's), unknown ones refused where `strict`.
Read<Columns> ColumnsOf(const std::vector<std::string>& names, bool strict) {
    Columns columns;
    columns.field.fill(Columns::kAbsent);
    // Unknown and empty names count too, so a row must have their fields even though they are not
    // read.
    columns.fields = names.size();
    for (size_t n = 0; n < names.size(); ++n) {
        const auto [name, unit] = NameAndUnit(names[n]);
        const auto column = ColumnNamed(name);
        if (!column) {
            if (strict && !name.empty())
                return "column " + std::to_string(n + 1) + " '" + Shown(names[n]) +
                       "' is none of date, time, duration, charge, name and phone";
            continue;
        }
        if (const int before = columns.field[*column]; before != Columns::kAbsent)
            return "columns " + std::to_string(before + 1) + " ('" + Shown(names[before]) +
                   "') and " + std::to_string(n + 1) + " ('" + Shown(names[n]) + "') both name " +
                   std::string(kColumnNames[*column].what);
        // For the duration, the unit "(分:秒)" sets `minutes`, while "(時:分:秒)" and "(h:min)" do not,
        // because they name hours as well.
        columns.field[*column] = int(n);
        // A duration in minutes: 分 or min in its unit, and no hours.
        if (*column == kDuration)
            columns.minutes =
                (unit.find("分") != std::string::npos || unit.find("min") != std::string::npos) &&
                unit.find("時") == std::string::npos && unit.find("h") == std::string::npos;
    }
    // Stops before kPhone, the one optional column; this relies on it being last in the enum.
    for (size_t c = 0; c < kPhone; ++c)
        if (columns.field[c] == Columns::kAbsent)
            return "no column names " + std::string(kColumnNames[c].what) + " (" +
                   NamesOf(Column(c)) +
                   "); name the file's columns with "
                   "--columns=date,time,duration,charge,name,phone";
    return columns;
}

}  // namespace

Columns UsualColumns() {
    Columns columns;
    for (size_t c = 0; c < kColumnCount; ++c) columns.field[c] = int(c);
    columns.fields = kColumnCount;
    return columns;
}

Read<Columns> ColumnsNamed(const std::vector<std::string>& header) {
    return ColumnsOf(header, false);
}

Read<Columns> ColumnsListed(std::string_view list) {
    // Starts with one empty name for the characters to go into. "date,,time" gives three names,
    // the middle one empty and so not read.
    std::vector<std::string> names(1);
    for (char c : list) {
        if (c == ',')
            names.emplace_back();
        else
            names.back() += c;
    }
    return ColumnsOf(names, true);
}

bool IsHeader(const std::vector<std::string>& fields) {
    // Digits in the fifth field or later do not count against a header; a row starting with
    // 1995/03/07 fails at once.
    for (size_t n = 0; n < std::min<size_t>(fields.size(), 4); ++n)
        if (fields[n].find_first_of("0123456789") != std::string::npos) return false;
    return true;
}

}  // namespace csv2log
