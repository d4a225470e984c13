// The budget-and-forecast block (mode 0), the month's bill lines and the time field.
#include <string>

#include "accesslog/accesslog.h"
#include "driver/driver.h"
#include "driver/helpers.h"
#include "stats/modes.h"
#include "stats/stats.h"
#include "textscreen/output.h"

namespace {

constexpr int32_t kSecondsPerYen = 18;

// Colours of the figures (attribute codes).
constexpr AttributeCode kRed = 2, kGreen = 4, kCyan = 5, kYellow = 6;

void WriteYen(int16_t column, int16_t row, int32_t yen) {
    Locate(column, row);
    PrintText(FormatField(6, yen, " "));
}

void WriteTime(int16_t column, int16_t row, int32_t seconds) {
    Locate(column, row);
    WriteHoursMinutes(seconds);
}

// amount x (100 + TaxRate) / 100 in whole yen; the product wraps at 32 bits.
// |v|, wrapping for the most negative value as the 32-bit arithmetic does.
int32_t Magnitude(int32_t v) {
    return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

int32_t WithTax(int32_t amount) {
    return static_cast<int32_t>(RoundedQuotient(Product32(amount, 100 + TaxRate), 100));
}

}  // namespace

void WriteHoursMinutes(int32_t seconds) {
    SetGlyphStyle(GlyphStyleC);
    int32_t h = 0, m = 0, s = seconds;
    SplitTimeCarry(h, m, s);
    if (s > 29) ++m;
    if (m > 59) {
        m = 0;
        ++h;
    }
    PrintText(h > 99 ? std::string("99ov") : FormatField(2, h, " ") + FormatField(2, m, "0"));
    SetGlyphStyle(GlyphStyleA);
}

void ShowBudget() {
    SetGlyphStyle(GlyphStyleA);

    SetPrintAttribute(kYellow);
    const int32_t budget = static_cast<int32_t>(int64_t{MonthlyTarget} - WithTax(BasicCharge));
    WriteYen(51, 4, budget);
    WriteTime(46, 4, Product32(budget, kSecondsPerYen));

    SetPrintAttribute(kCyan);
    const FixedYen allowance = FixedQuotient(budget, MonthLength);
    WriteYen(51, 5, static_cast<int32_t>(FixedToYen(allowance)));
    WriteTime(46, 5, static_cast<int32_t>(FixedToYen(allowance * kSecondsPerYen)));

    int64_t spentSum = 0;
    for (int d = 1; d <= SelectedDay && d < kDays; ++d) spentSum += BandDayCharge[0][d];
    const int32_t spent = static_cast<int32_t>(spentSum);
    const int32_t spentWithTax = WithTax(spent);

    const int32_t balance =
        static_cast<int32_t>(FixedToYen(SelectedDay * allowance - FixedYen{spentWithTax} * 10000));
    SetPrintAttribute(balance < 0 ? kRed : kGreen);
    WriteYen(51, 6, balance);
    WriteTime(46, 6, Product32(Magnitude(balance), kSecondsPerYen));

    const int32_t daysLeft = MonthLength - SelectedDay;
    if (daysLeft != 0) {
        const int32_t left = static_cast<int32_t>(budget - int64_t{spentWithTax});
        const int32_t perDay = static_cast<int32_t>(RoundedQuotient(left, daysLeft));
        SetPrintAttribute(perDay < 0 ? kRed : kGreen);
        WriteYen(51, 7, perDay);
        WriteTime(46, 7, Product32(Magnitude(perDay), kSecondsPerYen));
    } else {
        SetPrintAttribute(kGreen);
        Locate(51, 7);
        PrintPlain("******");
        Locate(46, 7);
        PrintPlain("****");
    }

    SetPrintAttribute(kYellow);
    const int32_t projected =
        static_cast<int32_t>(RoundedQuotient(int64_t{spent} * MonthLength, SelectedDay));
    const int32_t projectedBill = WithTax(static_cast<int32_t>(int64_t{BasicCharge} + projected));
    WriteTime(67, 3, Product32(projected, kSecondsPerYen));
    WriteYen(72, 3, projectedBill);

    SetPrintAttribute(-1);
}

void WriteBillLines() {
    const int32_t seconds = BandDaySeconds[0][0];
    WriteTime(67, 5, seconds);
    WriteTime(67, 7, seconds);
    const int32_t charge = BandDayCharge[0][0];
    WriteYen(72, 5, charge);
    const int32_t taxable = static_cast<int32_t>(int64_t{BasicCharge} + charge);
    const FixedYen tax = FixedQuotient(Product32(taxable, TaxRate), 100);
    WriteYen(72, 6, static_cast<int32_t>(FixedToYen(tax)));
    WriteYen(72, 7, static_cast<int32_t>(FixedToYen(FixedYen{taxable} * 10000 + tax)));
}
