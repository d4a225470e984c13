// The tally arrays and the net name table.
#include "state/tally.h"

// These zero-initialised globals hold the tally's sums by day, and NetName searches one byte
// string for the net names. Band 0 already covers every call, so adding the bands up would count
// calls twice.
int16_t BandDayCalls[kBands][kDays];
int32_t BandDayCharge[kBands][kDays];
int32_t BandDaySeconds[kBands][kDays];
int32_t HourDaySeconds[kHours][kDays];
int16_t DayNetCalls[kDays][kNets];
int32_t DayNetCharge[kDays][kNets];
int32_t DayNetSeconds[kDays][kNets];
int32_t BandDayCallCount[kBands][kDays];
int32_t DayNetCallCount[kDays][kNets];

// The leading 0 lets the first entry match the pair (0, net); later entries use the 0 that ends
// the name before them.
std::string NetNameTable(1, '\0');
int16_t NextNetIndex = 1;
int32_t MonthRecordCount = 0;

std::string NetName(int32_t net) {
    const std::string entry{'\0', static_cast<char>(net)};
    const size_t p = NetNameTable.find(entry);
    if (p == std::string::npos) return {};
    // With the bytes 0, 1, A, B, 0, 2, C, 0, net 2 matches at 4, so its name runs from 6 up to the
    // 0 at 7.
    const size_t start = p + entry.size();
    const size_t end = NetNameTable.find('\0', start);
    return NetNameTable.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
