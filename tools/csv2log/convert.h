// Turning a bill's CSV into an access log.
#pragma once

#include <optional>
#include <string>

#include "csv2log/columns.h"
#include "csv2log/dates.h"

namespace csv2log {

struct Conversion {
    std::string input, output;  // input "-": standard input
    bool force = false;         // replace an existing output
    DateOrder order = DateOrder::kYmd;
    std::optional<Columns> columns;  // --columns; else the header's, or the usual six
};

// Reads every row and writes the log only when none is bad; says what it did. The exit
// status: 0 written, 1 bad rows, no calls, or an input or output problem.
int Convert(const Conversion& conversion);

}  // namespace csv2log
