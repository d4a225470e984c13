// A CSV row's fields: the separator a file uses, and one line split at it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace csv2log {

// The longest field and line read: no field of a call comes near them.
constexpr size_t kFieldBytes = 1024, kLineBytes = 4096;

// The separator of a file, found from its first row: whichever of ',', ';' and tab stands
// there most often outside double quotes (',' where none does).
char FindSeparator(std::string_view firstRow);
// Splits one line at `separator`; fields may be quoted with double quotes ("" inside stands
// for one quote). False when a quoted field is not closed.
bool SplitFields(std::string_view line, char separator, std::vector<std::string>& fields);

}  // namespace csv2log
