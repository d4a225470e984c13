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
int16_t WriteShareRow(int16_t row, int32_t seconds, int32_t base, int16_t calls,
                      int32_t charge, int16_t colour);

// Ten-thousandths of a yen.
using FixedYen = int64_t;
int32_t RoundHalfEven(double value);
FixedYen ToFixedYen(double value);
int32_t FixedToYen(FixedYen value);
