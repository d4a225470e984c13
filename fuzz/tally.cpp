// The month tally on arbitrary log files, then a move to the next month as the main loop
// makes it: no crash, the net numbers in range, the net table well formed.
//
// Input: year, month, day of the selected date; how many filler blocks of another month's
// line go before the data (so that small inputs make logs past the 64 KB window); where the
// last month began; the filler line (up to its first newline); the log data.
#include "accesslog/tally.h"

#include <string>

#include "state/state.h"
#include "state/tally.h"
#include "stats/stats.h"
#include "support/harness.h"

namespace {

using fuzzing::Check;

void CheckNets() {
    Check(NextNetIndex >= 1 && NextNetIndex <= kNets);
    Check(!NetNameTable.empty() && NetNameTable[0] == 0);
    Check(NetNameTable.size() <= 1 + size_t(NextNetIndex - 1) * 22);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    const int year = input.byte() % 100, month = 1 + input.byte() % 12;
    const int day = 1 + input.byte() % 31;
    const int fillerBlocks = input.byte() % 8;
    const uint8_t startChoice = input.byte();
    std::string filler;
    for (char c = char(input.byte()); c != '\n' && input.left() > 0; c = char(input.byte()))
        filler += c;
    filler += "\r\n";

    std::string log;
    while (log.size() < size_t(fillerBlocks) * 16384) log += filler;
    log += input.rest();
    if (log.empty()) return 0;
    session.writeFile("QOB.LOG", log);
    LogFileName = "C:QOB.LOG";
    LogFileSize = int32_t(log.size());

    SelectedDate = (year < 80 ? "20" : "19") + fuzzing::TwoDigits(year) + "-" +
                   fuzzing::TwoDigits(month) + "-" + fuzzing::TwoDigits(day);
    // The size of the log (start-up), or a place the last tally might have left.
    MonthStartOffset = startChoice == 0 ? LogFileSize : int32_t(startChoice * (log.size() / 255));
    TallyMonth();
    CheckNets();
    ShowStatistics(0);
    ShowStatistics(8);
    ShowStatistics(10);

    SelectedDate = (year < 80 ? "20" : "19") + fuzzing::TwoDigits(year) + "-" +
                   fuzzing::TwoDigits(month % 12 + 1) + "-01";
    TallyMonth();
    CheckNets();
    ShowStatistics(0);
    return 0;
}
