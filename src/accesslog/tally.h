// The month tally: finds the month in the log, loads the window, sums the records.
#pragma once

#include <cstdint>

void TallyMonth();
void ClearTally();  // all tally arrays, the net table (tests, report)
// The screen's 16-bit call counters (BandDayCalls, DayNetCalls) from the 32-bit counts the
// tally keeps, wrapping as they always have: the tally and the period tally end with it.
void SetScreenCallCounters();

// The net that the 99th and every later name of a month share, labelled as the others.
constexpr int16_t kOthersNet = 99;
