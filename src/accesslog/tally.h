// The month tally: finds the month in the log, loads the window, sums the records.
#pragma once

void TallyMonth();
void ClearTally();  // all tally arrays, the net table (tests, report)
