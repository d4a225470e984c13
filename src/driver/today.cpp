// Today's date by the DOS clock.
#include "driver/helpers.h"
#include "pc98/pc98.h"

std::string TodayDate() {
    pc98::Regs r;
    r.ax = 0x2A00;
    pc98::int21(r);
    return FormatField(4, r.cx, "0") + "-" + FormatField(2, r.dh(), "0") + "-" +
           FormatField(2, r.dl(), "0");
}
