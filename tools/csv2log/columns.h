// Which field of a row holds which of a call's values: named by the file's header, by
// --columns, or the six in their usual order.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "csv2log/values.h"

namespace csv2log {

enum Column { kDate, kTime, kDuration, kCharge, kName, kPhone, kColumnCount };

struct Columns {
    static constexpr int kAbsent = -1;
    std::array<int, kColumnCount> field;  // the field of each column, or kAbsent
    size_t fields = 0;                    // the fields a row has
    bool minutes = false;                 // the header names the duration in minutes
};

// date, time, duration, charge, name, phone: six fields in that order.
Columns UsualColumns();
// The columns a header names: each field's name matched whole, in any case, after taking
// off blanks, a byte-order mark and a unit in parentheses (通話時間(分:秒), charge (yen));
// fields of other names are not read. The reason when a column is named twice or a
// required one (every one but the phone) is missing.
Read<Columns> ColumnsNamed(const std::vector<std::string>& header);
// The columns of --columns=LIST: the same names, separated by commas; an empty one is a
// field not read. Also refused: a name that is none of them.
Read<Columns> ColumnsListed(std::string_view list);
// Whether a row is a header: none of its first four fields holds a digit (so that a first
// row of calls with one bad field is reported, not passed over).
bool IsHeader(const std::vector<std::string>& fields);

}  // namespace csv2log
