// DayInfo on arbitrary date texts, status and selector: a day class of the calendar's set,
// and a date it cannot read leaves the selector and the display text as they were.
#include <string>

#include "support/harness.h"
#include "util/calendar.h"

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    int16_t status = int16_t(input.word());
    int16_t selector = int16_t(input.word());
    const int16_t selectorIn = selector;
    const std::string dateText = input.rest();
    std::string displayText = "unchanged";
    DayInfo(status, selector, dateText, displayText);
    const int16_t dayClass = int16_t(status & 0xFF);
    Check(dayClass == kNoSuchDate || dayClass == kSundayOrSubstitute || dayClass == kHoliday ||
          dayClass == kSaturday || dayClass == kWorkingDay);
    if (dayClass == kNoSuchDate) {
        Check(selector == selectorIn && displayText == "unchanged");
    } else {
        Check((selector & 0xFF) <= 6);
    }
    return 0;
}
