// The console and the end of the program, through MS-DOS.
#include "driver/console.h"

#include "pc98/pc98.h"
#include "util/files.h"
#include "util/strings.h"

void ConsoleLine(const std::string& text) {
    const std::string line = text.substr(0, kConsoleTextBytes - 2) + "\r\n";
    CopyToMemory(kDosWorkSegment, kConsoleTextOffset, line);
    pc98::Regs r;
    r.setAh(0x40);
    r.bx = 1;
    r.cx = uint16_t(line.size());
    r.ds = kDosWorkSegment;
    r.dx = kConsoleTextOffset;
    pc98::int21(r);
}

void EndProgram(uint8_t status) {
    pc98::Regs r;
    r.setAh(0x4C);
    r.setAl(status);
    pc98::int21(r);
    throw pc98::ProgramEnd{status};  // the DOS service does not come back
}
