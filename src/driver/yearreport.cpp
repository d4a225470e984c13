// The year report. Each month is tallied by the month tally, as the month report tallies it,
// from where the month before began (as the screen steps a month), so the year costs one
// search for January and a search from the month before for each later month.
//
// JSON schema "zuvel-year/1" (fields are never removed or renamed within a schema):
//   { "schema": "zuvel-year/1", "year": YYYY, "log": NAME,
//     "settings": { "monthlyTarget", "basicCharge", "taxRate" },
//     "months": [ MONTH ... twelve, "month": "YYYY-MM" ],
//     "total": MONTH without "month", with "monthsOverTarget" }
//   MONTH = { "month", "calls", "seconds", "yen" (every call), "nightYen" (calls starting
//   23:00-06:59), "cheapYen" (all but 08:00-21:59 on working days), "tax", "bill" (the bill
//   lines' consumption tax and total: basic charge + yen, tax at /T), "overTarget" (bill above
//   the monthly target; in the total: above twelve targets), "period": { "from", "to" }
//   (YYYY-MM-DD: the month, or the billing period beginning in it; in the total the year's) }.
// CSV: the header month,calls,seconds,yen,night_yen,cheap_yen,tax,bill,over_target, a row a
// month, then the row "total".
#include <cstdio>
#include <string>
#include <vector>

#include "accesslog/period.h"
#include "accesslog/tally.h"
#include "driver/report.h"
#include "driver/reportfields.h"
#include "driver/startup.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/stats.h"
#include "util/files.h"
#include "util/strings.h"

namespace {

constexpr int kMonths = 12;
// The text bar: the target at this many cells, the bar cut (with ">") beyond kBarCells.
constexpr int64_t kTargetCells = 30, kBarCells = 40;

struct MonthFigures {
    std::string month;     // YYYY-MM, or "total"
    std::string from, to;  // the period's first and last day, YYYY-MM-DD
    int64_t calls = 0, seconds = 0, yen = 0, nightYen = 0, cheapYen = 0, tax = 0, bill = 0;
    bool overTarget = false;
};

MonthFigures TallyOneMonth(const BillingPeriod& period) {
    TallyPeriod(period);
    TalliedDate = SelectedDate;
    const MoneyFigures money = ComputeMoneyFigures();
    MonthFigures f;
    f.month = PeriodDate(period, 1).substr(0, 7);
    f.from = PeriodDate(period, 1);
    f.to = PeriodDate(period, period.length);
    f.calls = BandDayCallCount[0][0];
    f.seconds = BandDaySeconds[0][0];
    f.yen = BandDayCharge[0][0];
    f.nightYen = BandDayCharge[1][0];
    f.cheapYen = BandDayCharge[2][0];
    f.tax = money.tax;
    f.bill = money.total;
    f.overTarget = money.total > MonthlyTarget;
    return f;
}

MonthFigures Total(const std::vector<MonthFigures>& months, int& monthsOver) {
    MonthFigures t;
    t.month = "total";
    t.from = months.front().from;
    t.to = months.back().to;
    monthsOver = 0;
    for (const MonthFigures& m : months) {
        t.calls += m.calls;
        t.seconds += m.seconds;
        t.yen += m.yen;
        t.nightYen += m.nightYen;
        t.cheapYen += m.cheapYen;
        t.tax += m.tax;
        t.bill += m.bill;
        monthsOver += m.overTarget ? 1 : 0;
    }
    t.overTarget = t.bill > int64_t{MonthlyTarget} * kMonths;
    return t;
}

std::string JsonFields(const MonthFigures& f) {
    return "\"calls\": " + N(f.calls) + ", \"seconds\": " + N(f.seconds) +
           ", \"yen\": " + N(f.yen) + ", \"nightYen\": " + N(f.nightYen) +
           ", \"cheapYen\": " + N(f.cheapYen) + ", \"tax\": " + N(f.tax) +
           ", \"bill\": " + N(f.bill) + ", \"overTarget\": " + (f.overTarget ? "true" : "false") +
           ", \"period\": {\"from\": " + JsonString(f.from) + ", \"to\": " + JsonString(f.to) + "}";
}

std::string Json(const std::string& year, const std::vector<MonthFigures>& months,
                 const MonthFigures& total, int monthsOver) {
    int number = 0;
    for (char c : year) number = number * 10 + (c - '0');
    std::string out = "{\n  \"schema\": \"zuvel-year/1\",\n  \"year\": " + N(number) +
                      ",\n  \"log\": " + JsonString(pc98::utf8(LogFileName)) + ",\n  " +
                      JsonSettings() + ",\n  \"months\": [";
    for (size_t i = 0; i < months.size(); ++i)
        out += std::string(i ? ",\n" : "\n") + "    {\"month\": " + JsonString(months[i].month) +
               ", " + JsonFields(months[i]) + "}";
    return out + "\n  ],\n  \"total\": {" + JsonFields(total) +
           ", \"monthsOverTarget\": " + N(monthsOver) + "}\n}\n";
}

std::string Csv(const std::vector<MonthFigures>& months, const MonthFigures& total) {
    std::string out = "month,calls,seconds,yen,night_yen,cheap_yen,tax,bill,over_target\r\n";
    std::vector<MonthFigures> rows = months;
    rows.push_back(total);
    for (const MonthFigures& f : rows)
        out += f.month + "," + N(f.calls) + "," + N(f.seconds) + "," + N(f.yen) + "," +
               N(f.nightYen) + "," + N(f.cheapYen) + "," + N(f.tax) + "," + N(f.bill) + "," +
               (f.overTarget ? "true" : "false") + "\r\n";
    return out;
}

// The bill against the monthly target in characters: "#" a cell, "|" after the target's
// cells, ">" where the bar is cut; nothing without a positive target.
std::string Bar(int64_t bill) {
    if (MonthlyTarget <= 0) return "";
    const int64_t cells = RoundedQuotient(bill * kTargetCells, MonthlyTarget);
    std::string bar;
    for (int64_t c = 1; c <= kBarCells && (c <= cells || c <= kTargetCells); ++c) {
        bar += c <= cells ? '#' : ' ';
        if (c == kTargetCells) bar += '|';
    }
    return cells > kBarCells ? bar + '>' : bar;
}

std::string Text(const std::string& year, const std::vector<MonthFigures>& months,
                 const MonthFigures& total, int monthsOver) {
    constexpr const char* kColumns = "%-7s %7s %9s %8s %10s %10s %7s %8s  %s\n";
    char line[200];
    std::string out = "ZUVEL year report for " + year + ", log " +
                      TextString(pc98::utf8(LogFileName)) + "\n" + TextSettings() + "\n";
    std::snprintf(line, sizeof line, kColumns, "Month", "calls", "seconds", "yen", "night yen",
                  "cheap yen", "tax", "bill", "bill against the target (|)");
    out += line;
    auto row = [&](const MonthFigures& f, const std::string& last) {
        std::snprintf(line, sizeof line, kColumns, f.month.c_str(), N(f.calls).c_str(),
                      N(f.seconds).c_str(), N(f.yen).c_str(), N(f.nightYen).c_str(),
                      N(f.cheapYen).c_str(), N(f.tax).c_str(), N(f.bill).c_str(), last.c_str());
        out += line;
    };
    for (const MonthFigures& f : months) row(f, Bar(f.bill) + (f.overTarget ? "  over" : ""));
    row(total, N(monthsOver) + " of 12 months over the target");
    return out;
}

}  // namespace

std::string MakeYearReport(const std::string& year, ReportFormat format, int cycleDay) {
    ReadCommandLine();
    MonthStartOffset = GetFileSize(LogFileName);
    std::vector<MonthFigures> months;
    for (int m = 1; m <= kMonths; ++m)
        months.push_back(TallyOneMonth(PeriodFrom(PartValue(year, 1, 4), m, cycleDay)));
    int monthsOver = 0;
    const MonthFigures total = Total(months, monthsOver);
    switch (format) {
        case ReportFormat::kJson:
            return Json(year, months, total, monthsOver);
        case ReportFormat::kCsv:
            return Csv(months, total);
        default:
            return Text(year, months, total, monthsOver);
    }
}
