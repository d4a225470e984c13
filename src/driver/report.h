// The reports: the month's tally and the day's money figures, or a year's months, as text,
// JSON or CSV, made by the same start-up, tally and figures as the screen, without a display.
#pragma once

#include <string>

enum class ReportFormat { kText, kJson, kCsv };

// month: "YYYY-MM" or "YYYY-MM-DD" (the day whose figures are given; the month's last day
// when none), or "YYYY" for the year report. Reads the command line as the screen does, so it
// may end the program with the usage text or the file-not-found message. A month not in the
// log is an empty report.
std::string MakeReport(const std::string& month, ReportFormat format);

// year: "YYYY" (four digits). Every month of the year tallied as the month report tallies a month,
// with the month's bill as the screen's bill lines give it, and the year's total.
std::string MakeYearReport(const std::string& year, ReportFormat format);
