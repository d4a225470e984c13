// The launcher's standard streams: kept from being taken by files ZUVEL opens, and the
// report written to standard output with every failure seen.
#pragma once

#include <string_view>

namespace launcher {

// Puts /dev/null, opened for reading only, on each of standard input, output and error that
// was closed at start: no file opened later takes its number (a report's or a message's
// bytes would land in it), and writing there still fails as it would have.
void holdClosedStreams();

// Writes `report` to standard output: 0 once it is written, or when its reader went away
// (a pipe closed early, SIGPIPE ignored: nobody is left to read the rest); otherwise 1, after
// a line on stderr saying why (a full disk, a closed standard output).
int writeReport(std::string_view report);

// Writes `line` and a line end to stderr, at once (a message of the launcher's own).
void sayLine(std::string_view line);

// Writes `text` to standard output (the usage, the version).
void show(std::string_view text);

}  // namespace launcher
