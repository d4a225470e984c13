// What the launcher refuses before a run starts, so that nothing is shown or written: a
// log DOS cannot read, screen files that would overwrite the log, a terminal that cannot
// show the screen. Each gives the line that says why, or nothing when all is well.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace launcher {

// DOS's file pointer stops short of 2 GiB: no log can be read from there on.
constexpr uintmax_t kLargestLog = (uintmax_t(1) << 31) - 1;

// A log of more than kLargestLog bytes (`dosName` as the program knows it, UTF-8).
std::string logTooLarge(const std::string& dosName, const std::filesystem::path& log);

// --screen=PREFIX where one of the files it would write (PREFIX.EXT or PREFIX-N.EXT, EXT
// .png .txt .vram .gvram) is the log itself, whatever the names or links that lead there.
std::string screenOverLog(const std::string& prefix, const std::filesystem::path& log);

// The terminal display where TERM (`term`, nullptr: not set) names a terminal that has no
// cursor moves or colours: "dumb", or none.
std::string terminalUnfit(const char* term);

}  // namespace launcher
