// --check: the lines of an access log that ZUVEL would misread.
#pragma once

#include <string>

namespace csv2log {

// Names each line of the log at `path` ("-": standard input) that ZUVEL would misread, as
// PATH:LINE: reason on stdout, then a count; the log is only read. 0 when none is found, 1
// when one is or the log cannot be read.
int CheckLog(const std::string& path);

}  // namespace csv2log
