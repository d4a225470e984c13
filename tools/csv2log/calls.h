// A bill's row as a call, and a call as a record of the access log.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "csv2log/columns.h"
#include "csv2log/dates.h"
#include "csv2log/values.h"

namespace csv2log {

struct Call {
    Date date;
    TimeOfDay start;
    long seconds = 0, yen = 0;
    std::string net, phone;  // Shift-JIS
};

// A row that is passed over, not read as a call: one whose date field is empty, or a
// totals row (合計, 小計, 総計, Total or Subtotal in its date field). What it is, or nothing.
std::optional<std::string> PassedOver(const std::vector<std::string>& fields,
                                      const Columns& columns);
// Reads one row of `fields` (as many as `columns` has); the reason when it is bad. A name keeps its
// trailing blanks (as a log's names do: ZUVEL tells "NET" and "NET " apart) and must be one ZUVEL
// reads back whole: at most 20 bytes in Shift-JIS, no control byte, '[', double quote or date like
// 95/03/.
std::optional<std::string> ReadCall(const std::vector<std::string>& fields, const Columns& columns,
                                    DateOrder order, Call& call);

// The record of a call in the access log's columns, with its CR LF.
std::string RecordText(const Call& call);
// In date and time order; calls of the same moment keep their order.
void SortCalls(std::vector<Call>& calls);

}  // namespace csv2log
