// Today's date by the DOS clock, and the date text it is given in.
#include "pc98/pc98.h"
#include "stats/fields.h"

std::string TodayDate() {
    pc98::Regs r;
    r.ax = 0x2A00;
    pc98::int21(r);
    return DateText(r.cx, r.dh(), r.dl());
}

std::string DateText(int32_t year, int32_t month, int32_t day) {
    return FormatField(4, year, "0") + "-" + FormatField(2, month, "0") + "-" +
           FormatField(2, day, "0");
}
