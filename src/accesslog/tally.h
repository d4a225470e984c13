// The month tally: finds the month in the log, loads the window, sums the records.
#pragma once

#include <cstdint>

void TallyMonth();
void ClearTally();  // all tally arrays, the net table (tests, report)

// The net that the 99th and every later name of a month share, labelled as the others.
constexpr int16_t kOthersNet = 99;
