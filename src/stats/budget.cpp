// The budget-and-forecast block (mode 0), the month's bill lines and the time field.
#include <string>

#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "stats/modes.h"
#include "stats/stats.h"
#include "textscreen/output.h"

namespace {

// Turns the settings and the tallied charges into budget, forecast and bill figures, and prints
// them as yen and as connection time. ComputeMoneyFigures does the arithmetic afresh for both
// ShowBudget and WriteBillLines, which only place the results. Time is derived from yen at this
// rate, except in the bill lines, which show the tallied seconds.
constexpr int32_t kSecondsPerYen = 18;

// Colours of the figures (attribute codes).
using attr::kCyan, attr::kGreen, attr::kRed, attr::kYellow;

void WriteYen(int16_t column, int16_t row, int32_t yen) {
    Locate(column, row);
    PrintText(FormatField(6, yen, " "));
}

void WriteTime(int16_t column, int16_t row, int32_t seconds) {
    Locate(column, row);
    WriteHoursMinutes(seconds);
}

// |v|, wrapping for the most negative value as the 32-bit arithmetic does.
int32_t Magnitude(int32_t v) {
    return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

// amount x (100 + TaxRate) / 100 in whole yen; the product wraps at 32 bits.
int32_t WithTax(int32_t amount) {
    return static_cast<int32_t>(RoundedQuotient(Product32(amount, 100 + TaxRate), 100));
}

}  // namespace

// Rounds to the nearest minute after the carry, so 3590 seconds, 59 minutes 50, become 60 minutes
// and then 1 hour 00. The field is four characters wide, and GlyphStyleA is set on return whatever
// style was active before.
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

// Needs MonthLength from ShowDayAxis, SelectedDay from the day's hour graph and a finished month
// tally. A zero divisor gives 0 through RoundedQuotient.
MoneyFigures ComputeMoneyFigures() {
    MoneyFigures f{};
    // With the default settings this is 10000 - 5150 = 4850 yen.
    f.callBudget = static_cast<int32_t>(int64_t{MonthlyTarget} - WithTax(BasicCharge));
    // Kept in ten-thousandths of a yen so that later steps do not multiply a rounding error: 4850
    // over 30 days is 1616667, shown as 162 yen but giving 2910 seconds, not 162 x 18 = 2916.
    const FixedYen allowance = FixedQuotient(f.callBudget, MonthLength);
    f.dailyAllowance = static_cast<int32_t>(FixedToYen(allowance));
    f.allowanceSeconds = static_cast<int32_t>(FixedToYen(allowance * kSecondsPerYen));

    int64_t spentSum = 0;
    for (int d = 1; d <= SelectedDay && d < kDays; ++d) spentSum += BandDayCharge[0][d];
    f.spent = static_cast<int32_t>(spentSum);
    const int32_t spentWithTax = WithTax(f.spent);
    // The allowance earned up to the selected day less the taxed spending: on day 10 with 1000 yen
    // spent, 1616.667 x 10 - 1030 gives 587.
    f.balance =
        static_cast<int32_t>(FixedToYen(SelectedDay * allowance - FixedYen{spentWithTax} * 10000));

    const int32_t daysLeft = MonthLength - SelectedDay;
    // On the last day perRemainingDay keeps its 0 and ShowBudget prints asterisks instead.
    f.lastDay = daysLeft == 0;
    if (!f.lastDay) {
        const int32_t left = static_cast<int32_t>(f.callBudget - int64_t{spentWithTax});
        f.perRemainingDay = static_cast<int32_t>(RoundedQuotient(left, daysLeft));
    }
    // Extends the average so far over the month: 1000 yen by day 10 of 30 projects to 3000.
    f.projectedCharge =
        static_cast<int32_t>(RoundedQuotient(int64_t{f.spent} * MonthLength, SelectedDay));
    f.projectedBill = WithTax(static_cast<int32_t>(int64_t{BasicCharge} + f.projectedCharge));

    // Column 0 is the whole month, whereas spent stops at the selected day.
    f.monthCharge = BandDayCharge[0][0];
    const int32_t taxable = static_cast<int32_t>(int64_t{BasicCharge} + f.monthCharge);
    const FixedYen tax = FixedQuotient(Product32(taxable, TaxRate), 100);
    f.tax = static_cast<int32_t>(FixedToYen(tax));
    // Adds the unrounded tax, so the total is rounded just once.
    f.total = static_cast<int32_t>(FixedToYen(FixedYen{taxable} * 10000 + tax));
    return f;
}

void ShowBudget() {
    const MoneyFigures f = ComputeMoneyFigures();
    SetGlyphStyle(GlyphStyleA);

    SetPrintAttribute(kYellow);
    WriteYen(51, 4, f.callBudget);
    WriteTime(46, 4, Product32(f.callBudget, kSecondsPerYen));

    SetPrintAttribute(kCyan);
    WriteYen(51, 5, f.dailyAllowance);
    WriteTime(46, 5, f.allowanceSeconds);

    SetPrintAttribute(f.balance < 0 ? kRed : kGreen);
    WriteYen(51, 6, f.balance);
    // The time is printed without a sign; the red colour marks a negative balance.
    WriteTime(46, 6, Product32(Magnitude(f.balance), kSecondsPerYen));

    if (!f.lastDay) {
        SetPrintAttribute(f.perRemainingDay < 0 ? kRed : kGreen);
        WriteYen(51, 7, f.perRemainingDay);
        WriteTime(46, 7, Product32(Magnitude(f.perRemainingDay), kSecondsPerYen));
    } else {
        SetPrintAttribute(kGreen);
        Locate(51, 7);
        // Six and four asterisks match the widths of the yen and time fields they replace.
        PrintPlain("******");
        Locate(46, 7);
        PrintPlain("****");
    }

    SetPrintAttribute(kYellow);
    // The time comes from the call charge alone, while the yen beside it include the basic charge
    // and tax.
    WriteTime(67, 3, Product32(f.projectedCharge, kSecondsPerYen));
    WriteYen(72, 3, f.projectedBill);

    SetPrintAttribute(attr::kKeep);
}

// Shows the month's figures even when ShowBreakdown calls it for a single day.
void WriteBillLines() {
    const MoneyFigures f = ComputeMoneyFigures();
    const int32_t seconds = BandDaySeconds[0][0];
    WriteTime(67, 5, seconds);
    WriteTime(67, 7, seconds);
    WriteYen(72, 5, f.monthCharge);
    WriteYen(72, 6, f.tax);
    WriteYen(72, 7, f.total);
}
