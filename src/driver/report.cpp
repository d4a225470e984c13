// The report. The tally runs as for the screen, less its drawing, which nobody would see;
// the figures come from the same computations.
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
//                "total" },
//     "period": { "from", "to" } (YYYY-MM-DD: the calendar month, or the billing period),
//     "previousToDate": { "from", "to", "calls", "seconds", "yen" } (the period before, from
//                its first day for as many days as this one has to the day given, or whole),
//     "alert": { "percent", "status" } (with an alert only) }
// With a billing period, "month" is the month it begins in, the days run from its first day to
// its last, each with its day of month, and every figure is the period's.
//   BANDS = [ CSY of every call, CSY of night calls (23:00-06:59), CSY of cheap calls (all but
//   08:00-21:59 on working days) ]; CSY = { "calls", "seconds", "yen" }.
// CSV: one header row, then rows of section day (key = day, 0 = month total), hour, net
// (key = rank) and money (key = figure name, value in the yen column).
#include "driver/report.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "accesslog/period.h"
#include "accesslog/tally.h"
#include "driver/reportfields.h"
#include "driver/startup.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "stats/stats.h"
#include "util/files.h"
#include "util/strings.h"

namespace {

struct Figures {
    int32_t calls, seconds, yen;
};

Figures Band(int band, int day) {
    return {BandDayCallCount[band][day], BandDaySeconds[band][day], BandDayCharge[band][day]};
}

Figures NetFigures(int net, int day) {
    return {DayNetCallCount[day][net], DayNetSeconds[day][net], DayNetCharge[day][net]};
}

// Every net of the month in the order of the screen's month ranking, longest time first and
// the net seen later first on equal times, compared as they are: the screen's key, seconds x
// 100 + net in 32 bits, wraps past 21474836 seconds and then gives no net's figures.
std::vector<int> RankedNets() {
    std::vector<int> nets;
    for (int net = 1; net < NextNetIndex && net < kNets; ++net) nets.push_back(net);
    std::sort(nets.begin(), nets.end(), [](int a, int b) {
        const int32_t secondsA = DayNetSeconds[0][a], secondsB = DayNetSeconds[0][b];
        return secondsA != secondsB ? secondsA > secondsB : a > b;
    });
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

// The period reported, the figures of the one before to the same day, and the alert.
struct Context {
    BillingPeriod period;
    std::string previousFrom, previousTo;
    bool previousWhole = false;  // the whole period before, for a report without a day
    int64_t previousCalls = 0, previousSeconds = 0, previousYen = 0;
    int alertPercent = 0;  // 0: no alert
    int alertStatus = kAlertCalm;
};

int DayOfMonth(const Context& c, int index) {
    return PeriodDayOfMonth(c.period, index);
}

std::string Json(const std::string& month, const MoneyFigures& money, const Context& c) {
    std::string out = "{\n  \"schema\": \"zuvel-report/1\",\n";
    out += "  \"month\": " + JsonString(month) + ",\n  \"day\": " + N(DayOfMonth(c, SelectedDay)) +
           ",\n";
    out += "  \"log\": " + JsonString(pc98::utf8(LogFileName)) + ",\n";
    out += "  " + JsonSettings() + ",\n";
    out += "  \"total\": " + JsonBands(0) + ",\n  \"days\": [";
    for (int d = 1; d <= MonthLength; ++d)
        out += std::string(d > 1 ? ",\n" : "\n") + "    {\"day\": " + N(DayOfMonth(c, d)) +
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
    out += "},\n  \"period\": {\"from\": " + JsonString(PeriodDate(c.period, 1)) +
           ", \"to\": " + JsonString(PeriodDate(c.period, c.period.length)) + "}";
    out += ",\n  \"previousToDate\": {\"from\": " + JsonString(c.previousFrom) +
           ", \"to\": " + JsonString(c.previousTo) + ", \"calls\": " + N(c.previousCalls) +
           ", \"seconds\": " + N(c.previousSeconds) + ", \"yen\": " + N(c.previousYen) + "}";
    if (c.alertPercent > 0)
        out += ",\n  \"alert\": {\"percent\": " + N(c.alertPercent) +
               ", \"status\": " + N(c.alertStatus) + "}";
    return out + "\n}\n";
}

// Appends `fields` to `out` as one CSV row: commas between them, CR LF after. A row is built
// in place rather than of joined pieces, each a string of its own.
void AppendRow(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out += ',';
        out += field;
        first = false;
    }
    out += "\r\n";
}

std::string Csv(const MoneyFigures& money, const Context& c) {
    std::string out =
        "section,key,name,calls,seconds,yen,night_calls,night_seconds,night_yen,cheap_calls,"
        "cheap_seconds,cheap_yen,day_calls,day_seconds,day_yen\r\n";
    out.reserve(8192);
    for (int d = 0; d <= MonthLength; ++d) {
        const Figures all = Band(0, d), night = Band(1, d), cheap = Band(2, d);
        AppendRow(out, {"day", N(d == 0 ? 0 : DayOfMonth(c, d)), "", N(all.calls), N(all.seconds),
                        N(all.yen), N(night.calls), N(night.seconds), N(night.yen), N(cheap.calls),
                        N(cheap.seconds), N(cheap.yen), "", "", ""});
    }
    for (int h = 0; h < kHours; ++h)
        AppendRow(out, {"hour", N(h), "", "", N(HourDaySeconds[h][0]), "", "", "", "", "", "", "",
                        "", N(HourDaySeconds[h][SelectedDay]), ""});
    int rank = 0;
    for (int net : RankedNets()) {
        const Figures month = NetFigures(net, 0), day = NetFigures(net, SelectedDay);
        AppendRow(out, {"net", N(++rank), CsvString(pc98::utf8(NetName(net))), N(month.calls),
                        N(month.seconds), N(month.yen), "", "", "", "", "", "", N(day.calls),
                        N(day.seconds), N(day.yen)});
    }
    for (const Money& m : MoneyRows(money))
        AppendRow(out, {"money", m.name, "", "", "", m.shown ? N(m.value) : "", "", "", "", "", "",
                        "", "", "", ""});
    return out;
}

std::string Text(const std::string& month, const MoneyFigures& money, const Context& c) {
    char line[160];
    const std::string day = N(DayOfMonth(c, SelectedDay));
    std::string out = "ZUVEL report for " + month + ", day " + day + ", log " +
                      TextString(pc98::utf8(LogFileName)) + "\n";
    out += TextSettings() + "period " + PeriodDate(c.period, 1) + " to " +
           PeriodDate(c.period, c.period.length) + "\n";
    out += std::string(c.period.firstDay == 1 ? "last month" : "last period") +
           (c.previousWhole ? "" : " to day " + N(SelectedDay)) + ": " + c.previousFrom + " to " +
           c.previousTo + ", " + N(c.previousCalls) + " calls, " + N(c.previousSeconds) +
           " seconds, " + N(c.previousYen) + " yen\n";
    out += "\nMoney on day " + day + " (yen)\n";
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
        std::snprintf(line, sizeof line, kDayColumns,
                      ("  " + (d == 0 ? "month" : N(DayOfMonth(c, d)))).c_str(),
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

// a / b rounded down, towards minus infinity.
int64_t FloorQuotient(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return a % b != 0 && (a < 0) != (b < 0) ? q - 1 : q;
}

// The oneline line: the date, the bill to date against the target and its share, the
// projected bill, and whether the alert would sound.
std::string Oneline(const MoneyFigures& money, int status) {
    const int64_t share =
        MonthlyTarget == 0 ? 0 : FloorQuotient(int64_t{money.total} * 100, MonthlyTarget);
    return SelectedDate + " bill " + N(money.total) + "/" + N(MonthlyTarget) + " yen " + N(share) +
           "% projected " + N(money.projectedBill) + (status == kAlertCalm ? " OK\n" : " OVER\n");
}

// Whether the bill to date, else the projected bill, reached `percent` % of the target.
int Alert(const MoneyFigures& money, int percent) {
    const int64_t line = int64_t{MonthlyTarget} * percent;
    if (int64_t{money.total} * 100 >= line) return kAlertReached;
    if (int64_t{money.projectedBill} * 100 >= line) return kAlertProjected;
    return kAlertCalm;
}

// The previous period's calls, seconds and yen of its days 1..days (cut to its length).
void TallyPreviousToDate(Context& c, int days) {
    const BillingPeriod previous = PreviousPeriod(c.period);
    const int last = days < previous.length ? days : previous.length;
    TallyPeriod(previous);
    c.previousFrom = PeriodDate(previous, 1);
    c.previousTo = PeriodDate(previous, last);
    for (int d = 1; d <= last; ++d) {
        c.previousCalls += BandDayCallCount[0][d];
        c.previousSeconds += BandDaySeconds[0][d];
        c.previousYen += BandDayCharge[0][d];
    }
}

}  // namespace

std::string MakeReport(const std::string& month, ReportFormat format, const ReportOptions& options,
                       int* alertStatus) {
    // The tally's figures alone: nothing of the screen is drawn for a report.
    struct Undrawn {
        bool was = TallyDrawn;
        Undrawn() { TallyDrawn = false; }
        ~Undrawn() { TallyDrawn = was; }
    } undrawn;
    if (month.size() == 4 && month.find_first_not_of("0123456789") == std::string::npos)
        return MakeYearReport(month, format, options.cycleDay);
    ReadCommandLine();
    const int year = PartValue(month, 1, 4), monthNumber = PartValue(month, 6, 2);
    const bool dayGiven = month.size() > 7;
    Context c;
    c.period = dayGiven ? PeriodHolding(year, monthNumber, PartValue(month, 9, 2), options.cycleDay)
                        : PeriodFrom(year, monthNumber, options.cycleDay);
    const int day = dayGiven ? PeriodIndex(c.period, PartValue(month, 9, 2)) : c.period.length;
    MonthStartOffset = GetFileSize(LogFileName);
    // The period before first, so that the report's own tally is the one left; only the text
    // and the JSON report give it, and it costs a tally of its own.
    c.previousWhole = !dayGiven;
    if (format == ReportFormat::kJson || (format == ReportFormat::kText && !options.alertPercent))
        TallyPreviousToDate(c, dayGiven ? day : kDays);
    TallyPeriod(c.period);
    SelectedDay = int16_t(day);
    SelectedDate = PeriodDate(c.period, day);
    TalliedDate = SelectedDate;
    const MoneyFigures money = ComputeMoneyFigures();
    c.alertPercent = options.alertPercent;
    c.alertStatus = Alert(money, options.alertPercent > 0 ? options.alertPercent : 100);
    if (alertStatus) *alertStatus = options.alertPercent > 0 ? c.alertStatus : kAlertCalm;
    const std::string yearMonth = PeriodDate(c.period, 1).substr(0, 7);
    if (format == ReportFormat::kJson) return Json(yearMonth, money, c);
    if (options.alertPercent > 0 || format == ReportFormat::kOneline)
        return Oneline(money, c.alertStatus);
    if (format == ReportFormat::kCsv) return Csv(money, c);
    return Text(yearMonth, money, c);
}
