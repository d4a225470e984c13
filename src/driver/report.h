// The report: the month's tally and the day's money figures as text, JSON or CSV, made by
// the same start-up, tally and figures as the screen, without a display.
#pragma once

#include <string>

enum class ReportFormat { kText, kJson, kCsv };

// month: "YYYY-MM" or "YYYY-MM-DD" (the day whose figures are given; the month's last day
// when none). Reads the command line as the screen does, so it may end the program with the
// usage text or the file-not-found message. A month not in the log is an empty report.
std::string MakeReport(const std::string& month, ReportFormat format);
