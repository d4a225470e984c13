// The one drawing procedure of the figures and graphs, and its shared pieces.
#pragma once

#include <cstdint>
#include <vector>

// The modes of ShowStatistics; other modes do nothing.
namespace modes {
constexpr int16_t kBudget = 0;           // budget and forecast figures
constexpr int16_t kDayAxis = 1;          // year heading, day axis, MonthLength
constexpr int16_t kDayHours = 5;         // hour-of-day graph of the selected day
constexpr int16_t kMonthHours = 6;       // hour-of-day graph of the month
constexpr int16_t kDayRanking = 7;       // net ranking of the selected day
constexpr int16_t kMonthRanking = 8;     // net ranking of the month
constexpr int16_t kDayBreakdown = 9;     // bill lines and period breakdown of the selected day
constexpr int16_t kMonthBreakdown = 10;  // the same of the month
constexpr int16_t kDayBars = 20;         // bars of the month's days
}  // namespace modes
void ShowStatistics(int16_t mode);

// Four cells of hours and minutes at the write position ("99ov" above 99 hours).
void WriteHoursMinutes(int32_t seconds);
void WriteCallsAndCharge(int16_t row, int16_t calls, int32_t charge);
// Returns the bar width w it computed.
int16_t WriteShareRow(int16_t row, int32_t seconds, int32_t base, int16_t calls, int32_t charge,
                      int16_t colour);

// One place of the net ranking: the net and its connection time in the period.
struct RankedNet {
    int32_t net;
    int32_t seconds;
};
// Every net of the tally (nets 1 .. NextNetIndex - 1) in the ranking's order for day `day`
// (0: the month): longest connection time first, the net seen later first when times are
// equal. The ranking list shows those with time.
std::vector<RankedNet> RankNets(int day);

// The money figures of the selected day: the budget block and the month's bill lines, as the
// screen shows them (whole yen, rounded as there).
struct MoneyFigures {
    int32_t callBudget;        // monthly target less the basic charge with tax
    int32_t dailyAllowance;    // call budget per day of the month
    int32_t allowanceSeconds;  // the daily allowance as connection time
    int32_t spent;             // charges of days 1 .. SelectedDay
    int32_t balance;           // allowance to date less the spending to date with tax
    bool lastDay;              // no day remains: per remaining day is not shown
    int32_t perRemainingDay;   // what is left of the call budget per remaining day
    int32_t projectedCharge;   // the month's charge if spending goes on at the same rate
    int32_t projectedBill;     // basic charge plus projected charge, with tax
    int32_t monthCharge;       // the month's charge so far
    int32_t tax;               // consumption tax on basic charge plus month's charge
    int32_t total;             // basic charge plus month's charge plus tax
};
// From the tally, the settings, MonthLength and SelectedDay.
MoneyFigures ComputeMoneyFigures();

// Ten-thousandths of a yen.
using FixedYen = int64_t;
// numerator / denominator rounded to the nearest integer, an exact half to the even one.
// Done as one double division rounded in the default mode, which is exact for the sizes
// used here (|numerator| below 2^52). A zero denominator gives 0.
int64_t RoundedQuotient(int64_t numerator, int64_t denominator);
// numerator / denominator as FixedYen, rounded the same way.
FixedYen FixedQuotient(int64_t numerator, int64_t denominator);
// A FixedYen rounded to whole yen, an exact half to the even yen.
int64_t FixedToYen(FixedYen value);
// The 32-bit signed product, wrapping as the program's integers do.
int32_t Product32(int32_t a, int32_t b);
