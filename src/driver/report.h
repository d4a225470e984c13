// The reports: the month's tally and the day's money figures, or a year's months, as text,
// JSON or CSV, made by the same start-up, tally and figures as the screen, without a display.
#pragma once

#include <string>

enum class ReportFormat { kText, kJson, kCsv, kOneline };

struct ReportOptions {
    int cycleDay = 1;      // billing periods begin on this day of a month (1..28)
    int alertPercent = 0;  // an alert at this percent of the target; 0: none
};

// What an alert gives: the bill to date reached the alert's share of the target, or the
// projected bill did, or neither.
enum AlertStatus { kAlertCalm = 0, kAlertProjected = 3, kAlertReached = 4 };

// month: "YYYY-MM" or "YYYY-MM-DD" (the day whose figures are given; the period's last day
// when none), or "YYYY" for the year report. The period is the calendar month, or with a
// cycle day the billing period that begins on that day of the month (or holds the day).
// Reads the command line as the screen does, so it may end the program with the usage text
// or the file-not-found message. A month not in the log is an empty report. With an alert,
// the oneline line (or the JSON report with the alert), and its status in `alertStatus`.
std::string MakeReport(const std::string& month, ReportFormat format,
                       const ReportOptions& options = {}, int* alertStatus = nullptr);

// year: "YYYY" (four digits). Every month (or billing period beginning in a month) of the
// year tallied as the month report tallies it, with its bill as the screen's bill lines give
// it, and the year's total.
std::string MakeYearReport(const std::string& year, ReportFormat format, int cycleDay = 1);
