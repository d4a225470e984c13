// The report. The tally runs exactly as for the screen (it also draws into the text and
// graphics memory, which nobody shows); the figures come from the same computations.
//
// JSON schema "zuvel-report/1" (fields are never removed or renamed within a schema):
//   { "schema": "zuvel-report/1", "month": "YYYY-MM", "day": D, "log": NAME,
//     "settings": { "monthlyTarget", "basicCharge", "taxRate" },
//     "total": BANDS, "days": [ { "day": d, "bands": BANDS } ... 1..month length ],
//     "hours": [ { "hour": h, "monthSeconds", "daySeconds" } ... 0..23 ],
//     "nets": [ { "rank", "name", "month": CSY, "day": CSY } ... ranked by the month's time,
//               equal times: the net seen later first ],
//     "money": { "callBudget", "dailyAllowance", "balance", "perRemainingDay" (null on the
//                last day), "projectedCharge", "projectedBill", "monthCharge", "tax",
//                "total" } }
//   BANDS = [ CSY of every call, CSY of night calls (23:00-06:59), CSY of cheap calls (all but
//   08:00-21:59 on working days) ]; CSY = { "calls", "seconds", "yen" }.
// CSV: one header row, then rows of section day (key = day, 0 = month total), hour, net
// (key = rank) and money (key = figure name, value in the yen column).
#include "driver/report.h"

#include <cstdio>
#include <string>
#include <vector>

#include "accesslog/accesslog.h"
#include "accesslog/tally.h"
#include "driver/driver.h"
#include "driver/helpers.h"
#include "driver/reportfields.h"
#include "driver/startup.h"
#include "pc98/pc98.h"
#include "stats/stats.h"
#include "util/files.h"

namespace {

struct Figures {
    int32_t calls, seconds, yen;
};

Figures Band(int band, int day) {
    return {BandDayCalls[band][day], BandDaySeconds[band][day], BandDayCharge[band][day]};
}

Figures NetFigures(int net, int day) {
    return {DayNetCalls[day][net], DayNetSeconds[day][net], DayNetCharge[day][net]};
}

// Every net of the month, in the order of the screen's month ranking.
std::vector<int> RankedNets() {
    std::vector<int> nets;
    for (const RankedNet& place : RankNets(0)) nets.push_back(place.net);
    return nets;
}

struct Money {
    const char* name;
    const char* label;
    int32_t value;
    bool shown;
};

std::vector<Money> MoneyRows(const MoneyFigures& f) {
    return {{"callBudget", "call budget", f.callBudget, true},
            {"dailyAllowance", "daily allowance", f.dailyAllowance, true},
            {"balance", "balance to date", f.balance, true},
            {"perRemainingDay", "per remaining day", f.perRemainingDay, !f.lastDay},
            {"projectedCharge", "projected charge", f.projectedCharge, true},
            {"projectedBill", "projected bill", f.projectedBill, true},
            {"monthCharge", "month's charge", f.monthCharge, true},
            {"tax", "consumption tax", f.tax, true},
            {"total", "bill total", f.total, true}};
}

std::string Csy(const Figures& f) {
    return "{\"calls\": " + N(f.calls) + ", \"seconds\": " + N(f.seconds) +
           ", \"yen\": " + N(f.yen) + "}";
}

std::string JsonBands(int day) {
    return "[" + Csy(Band(0, day)) + ", " + Csy(Band(1, day)) + ", " + Csy(Band(2, day)) + "]";
}

std::string Json(const std::string& month, const MoneyFigures& money) {
    std::string out = "{\n  \"schema\": \"zuvel-report/1\",\n";
    out += "  \"month\": " + JsonString(month) + ",\n  \"day\": " + N(SelectedDay) + ",\n";
    out += "  \"log\": " + JsonString(pc98::utf8(LogFileName)) + ",\n";
    out += "  " + JsonSettings() + ",\n";
    out += "  \"total\": " + JsonBands(0) + ",\n  \"days\": [";
    for (int d = 1; d <= MonthLength; ++d)
        out += std::string(d > 1 ? ",\n" : "\n") + "    {\"day\": " + N(d) +
               ", \"bands\": " + JsonBands(d) + "}";
    out += "\n  ],\n  \"hours\": [";
    for (int h = 0; h < kHours; ++h)
        out += std::string(h > 0 ? ",\n" : "\n") + "    {\"hour\": " + N(h) +
               ", \"monthSeconds\": " + N(HourDaySeconds[h][0]) +
               ", \"daySeconds\": " + N(HourDaySeconds[h][SelectedDay]) + "}";
    out += "\n  ],\n  \"nets\": [";
    int rank = 0;
    for (int net : RankedNets()) {
        out += rank > 0 ? ",\n" : "\n";
        ++rank;
        out += "    {\"rank\": " + N(rank) + ", \"name\": " + JsonString(pc98::utf8(NetName(net))) +
               ", \"month\": " + Csy(NetFigures(net, 0)) +
               ", \"day\": " + Csy(NetFigures(net, SelectedDay)) + "}";
    }
    out += std::string(rank ? "\n  " : "") + "],\n  \"money\": {";
    bool first = true;
    for (const Money& m : MoneyRows(money)) {
        out += std::string(first ? "" : ", ") + "\"" + m.name +
               "\": " + (m.shown ? N(m.value) : std::string("null"));
        first = false;
    }
    return out + "}\n}\n";
}

std::string CsvFigures(const Figures& f) {
    return N(f.calls) + "," + N(f.seconds) + "," + N(f.yen);
}

std::string Csv(const MoneyFigures& money) {
    std::string out =
        "section,key,name,calls,seconds,yen,night_calls,night_seconds,night_yen,cheap_calls,"
        "cheap_seconds,cheap_yen,day_calls,day_seconds,day_yen\r\n";
    for (int d = 0; d <= MonthLength; ++d)
        out += "day," + N(d) + ",," + CsvFigures(Band(0, d)) + "," + CsvFigures(Band(1, d)) + "," +
               CsvFigures(Band(2, d)) + ",,,\r\n";
    for (int h = 0; h < kHours; ++h)
        out += "hour," + N(h) + ",,," + N(HourDaySeconds[h][0]) + ",,,,,,,,," +
               N(HourDaySeconds[h][SelectedDay]) + ",\r\n";
    int rank = 0;
    for (int net : RankedNets())
        out += "net," + N(++rank) + "," + CsvString(pc98::utf8(NetName(net))) + "," +
               CsvFigures(NetFigures(net, 0)) + ",,,,,,," +
               CsvFigures(NetFigures(net, SelectedDay)) + "\r\n";
    for (const Money& m : MoneyRows(money))
        out +=
            std::string("money,") + m.name + ",,,," + (m.shown ? N(m.value) : "") + ",,,,,,,,,\r\n";
    return out;
}

std::string Text(const std::string& month, const MoneyFigures& money) {
    char line[160];
    std::string out = "ZUVEL report for " + month + ", day " + N(SelectedDay) + ", log " +
                      TextString(pc98::utf8(LogFileName)) + "\n";
    out += TextSettings() + "\nMoney on day " + N(SelectedDay) + " (yen)\n";
    for (const Money& m : MoneyRows(money)) {
        std::snprintf(line, sizeof line, "  %-20s %10s\n", m.label,
                      m.shown ? N(m.value).c_str() : "-");
        out += line;
    }
    // The heading and the rows through one layout, so that each heading stands over its column.
    constexpr const char* kDayColumns = "%-7s %15s %8s %7s | %12s %8s %7s | %12s %8s %7s\n";
    std::snprintf(line, sizeof line, kDayColumns, "Days", "all: calls", "seconds", "yen",
                  "night: calls", "seconds", "yen", "cheap: calls", "seconds", "yen");
    out += std::string("\n") + line;
    for (int d = 0; d <= MonthLength; ++d) {
        Figures b0 = Band(0, d), b1 = Band(1, d), b2 = Band(2, d);
        std::snprintf(line, sizeof line, kDayColumns, ("  " + (d == 0 ? "month" : N(d))).c_str(),
                      N(b0.calls).c_str(), N(b0.seconds).c_str(), N(b0.yen).c_str(),
                      N(b1.calls).c_str(), N(b1.seconds).c_str(), N(b1.yen).c_str(),
                      N(b2.calls).c_str(), N(b2.seconds).c_str(), N(b2.yen).c_str());
        out += line;
    }
    out += "\nStart hour  month seconds  day seconds\n";
    for (int h = 0; h < kHours; ++h) {
        std::snprintf(line, sizeof line, "  %02d %22d %12d\n", h, HourDaySeconds[h][0],
                      HourDaySeconds[h][SelectedDay]);
        out += line;
    }
    out += "\nNets (month: calls seconds yen | day: calls seconds yen)\n";
    int rank = 0;
    for (int net : RankedNets()) {
        Figures m = NetFigures(net, 0), d = NetFigures(net, SelectedDay);
        std::snprintf(line, sizeof line, "  %2d. %6d %8d %7d | %6d %8d %7d  ", ++rank, m.calls,
                      m.seconds, m.yen, d.calls, d.seconds, d.yen);
        out += line + TextString(pc98::utf8(NetName(net))) + "\n";
    }
    return out;
}

}  // namespace

std::string MakeReport(const std::string& month, ReportFormat format) {
    if (month.size() == 4 && month.find_first_not_of("0123456789") == std::string::npos)
        return MakeYearReport(month, format);
    ReadCommandLine();
    const std::string yearMonth = month.substr(0, 7);
    const bool dayGiven = month.size() > 7;
    SelectedDate = dayGiven ? month : yearMonth + "-01";
    MonthStartOffset = GetFileSize(LogFileName);
    TallyMonth();
    TalliedDate = SelectedDate;
    if (!dayGiven) {
        SelectedDay = MonthLength;
        SelectedDate = yearMonth + "-" + FormatField(2, MonthLength, "0");
    }
    const MoneyFigures money = ComputeMoneyFigures();
    switch (format) {
        case ReportFormat::kJson:
            return Json(yearMonth, money);
        case ReportFormat::kCsv:
            return Csv(money);
        default:
            return Text(yearMonth, money);
    }
}
