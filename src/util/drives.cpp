// Free and total bytes of a drive, with the state of a floppy disk drive.
#include "pc98/pc98.h"
#include "util/files.h"

namespace {

constexpr int kLastDrive = 16;
constexpr uint8_t kFloppy = 0x10;  // device byte bit of a floppy disk drive
constexpr int16_t kNoSuchDrive = 3;

}  // namespace

void GetDriveSpace(int16_t& drive, int32_t& freeBytes, int32_t& totalBytes, int16_t& status) {
    freeBytes = totalBytes = 0;
    uint8_t number = drive & 0xFF;
    status = kNoSuchDrive;
    if (number > kLastDrive) return;
    if (number == 0) {
        pc98::Regs r;
        r.setAh(0x19);
        pc98::int21(r);
        // DOS numbers the current drive from 0 for A:, but the drive list and function 36h count
        // from 1.
        number = r.al() + 1;
        drive = number;
    }
    const uint8_t device = pc98::peek(pc98::map::kDriveList + number - 1);
    if (device == 0) return;
    status = 0;
    if (device & kFloppy) {
        pc98::Regs r;
        r.setAh(0x04);
        r.setAl(device);
        pc98::int1b(r);
        // With bit 0 dropped, 61h counts as 60h and returns status 2 with both sizes still 0; 10h
        // becomes 1 and goes on, so a write-protected disk still gets its sizes.
        const uint8_t sense = r.ah() & 0xFE;
        if (sense >= 0x1F) {
            status = sense == 0x60 ? 2 : sense;
            return;
        }
        status = sense == 0x10 ? 1 : sense;
    }
    pc98::Regs r;
    r.setAh(0x36);
    r.setDl(number);
    pc98::int21(r);
    if (r.ax == 0xFFFF) {
        status = kNoSuchDrive;
        return;
    }
    // Sectors per cluster times free clusters times bytes per sector: 1, 100 and 1024 give 102400.
    freeBytes = int32_t(uint32_t(r.ax) * r.bx * r.cx);
    totalBytes = int32_t(uint32_t(r.ax) * r.dx * r.cx);
}
