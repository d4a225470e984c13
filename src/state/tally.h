// The tally: its arrays, the net name table and the month's record count.
#pragma once

#include <cstdint>
#include <string>

constexpr int kBands = 3, kDays = 32, kHours = 24, kNets = 100;  // day 0, net 0 unused

// Tally arrays, filled by the month tally; day 0 is the month total.
extern int16_t BandDayCalls[kBands][kDays];
extern int32_t BandDayCharge[kBands][kDays];
extern int32_t BandDaySeconds[kBands][kDays];
extern int32_t HourDaySeconds[kHours][kDays];
extern int16_t DayNetCalls[kDays][kNets];
extern int32_t DayNetCharge[kDays][kNets];
extern int32_t DayNetSeconds[kDays][kNets];
// The calls of BandDayCalls and DayNetCalls counted in 32 bits, for the reports: the tally
// counts here and gives the 16-bit counters, which wrap past 32767 as the screen's always
// have, their values at its end.
extern int32_t BandDayCallCount[kBands][kDays];
extern int32_t DayNetCallCount[kDays][kNets];

// One 0 byte, then per net: its number byte, its name (0..20 bytes), one 0 byte.
extern std::string NetNameTable;
extern int16_t NextNetIndex;
// The name of net `net`: the bytes after the pair (0, net) of NetNameTable up to the next 0
// (plain byte searches, so a number byte that looks like a quote means nothing); empty when
// the table has no such net.
std::string NetName(int32_t net);
// Records the last tally found in its month, also those past the window and those whose
// day or hour has no place in the arrays (the browser says how many it cannot list).
extern int32_t MonthRecordCount;
