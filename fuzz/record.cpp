// The record scan and parser on arbitrary log-window bytes: every record found begins with
// the month key and lies in the window, the scan moves forward, every net name fits.
#include "accesslog/record.h"

#include <string>

#include "accesslog/accesslog.h"
#include "graphics/pages.h"
#include "pc98/pc98.h"
#include "support/harness.h"

namespace {

using fuzzing::Check;

void CheckRecord(const LogRecord& r) {
    Check(r.netName.size() <= 20);
    Check(r.dateText.size() == 8 && r.dateText.substr(6) == "  ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    const std::string date = "19" + fuzzing::TwoDigits(input.byte() % 100) + "-" +
                             fuzzing::TwoDigits(input.byte() % 13) + "-01";
    const std::string key = MonthKey(date);
    const std::string window = input.take(size_t(kLogWindowBytes));

    CheckRecord(ParseRecord(window));  // the whole input as one record text

    SetDrawPage(1);
    pc98::copyToMachine(pc98::linear(kLogWindowSegment, 0), window.data(), uint32_t(window.size()));
    int32_t pos = 0, newPos = 0;
    std::string text;
    while (FindNextRecord(key, pos, newPos, text)) {
        Check(newPos > pos && newPos <= kLogWindowBytes);
        Check(text.compare(0, key.size(), key) == 0);
        Check(size_t(newPos - 1) + text.size() <= size_t(kLogWindowBytes));
        CheckRecord(ParseRecord(text));
        pos = newPos;
    }
    SetDrawPage(0);
    return 0;
}
