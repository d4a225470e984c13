// The one drawing procedure of the figures and graphs, and its shared pieces.
#pragma once

#include <cstdint>

// Modes: 0 budget and forecast; 1 year heading, day axis, MonthLength; 5 day hour graph;
// 6 month hour graph; 7/8 net ranking of the day/month; 9/10 bill lines and breakdown of
// the day/month; 20 bars of the month's days. Other modes do nothing.
void ShowStatistics(int16_t mode);

// Four cells of hours and minutes at the write position ("99ov" above 99 hours).
void WriteHoursMinutes(int32_t seconds);
void WriteCallsAndCharge(int16_t row, int16_t calls, int32_t charge);
// Returns the bar width w it computed.
int16_t WriteShareRow(int16_t row, int32_t seconds, int32_t base, int16_t calls, int32_t charge,
                      int16_t colour);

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
