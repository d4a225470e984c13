// The access log: the tally arrays, the net name table and the parsed record.
#pragma once

#include <cstdint>
#include <string>

#include "pc98/pc98.h"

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

// The log window: 65536 bytes at A800:0000 while graphics page 1 is the drawing page.
constexpr uint16_t kLogWindowSegment = pc98::map::kPlaneBSegment;
constexpr int32_t kLogWindowBytes = 65536;

struct LogRecord {
    int16_t day = 0;
    int16_t startHour = 0;
    int32_t durationSeconds = 0;
    int32_t chargeYen = 0;
    std::string netName;   // at most 20 bytes
    std::string dateText;  // YYMMDD and two blanks
};
