// The DOS name layer on arbitrary names (Shift-JIS lead and second bytes, separators, drive
// letters, wildcards, "." and ".."), through create, open, find first/next and close: every
// failure is one of the DOS error codes, and nothing is ever made outside the mounted
// folder, however the name climbs or links.
//
// Input: one byte a call (bits 0..1 create, open, find, close; bits 2..3 the open access),
// then the name up to the next NUL byte; again until the input ends, for at most kMostCalls
// calls (each costs the host several file system calls, on folders that grow with every
// file made: more would slow the runs and explore no further).
#include <filesystem>
#include <set>
#include <string>

#include "pc98/machine.h"
#include "support/harness.h"

namespace {

using fuzzing::Check;

constexpr uint16_t kNameSegment = 0x2000, kDtaSegment = 0x2100;
const std::set<uint16_t> kErrors = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0C, 0x12};
constexpr int kMostCalls = 16;

pc98::Regs Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0) {
    pc98::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.ds = kNameSegment;
    r.dx = 0;
    pc98::int21(r);
    if (r.carry) Check(kErrors.count(r.ax) == 1);
    return r;
}

size_t Entries(const std::filesystem::path& dir) {
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(dir);
         it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    pc98::Machine& machine = session.machine();
    // C: is a folder inside the session's, beside a file of its own: what escapes shows.
    const std::filesystem::path drive = session.folder() / "drive";
    std::filesystem::create_directories(drive / "SUB");
    session.writeFile("OUTSIDE.LOG", "outside");
    std::filesystem::create_symlink("../OUTSIDE.LOG", drive / "LINK.LOG");
    std::filesystem::create_directory_symlink("..", drive / "UP");
    machine.dos().mount('C', drive);
    pc98::Regs dta;
    dta.ax = 0x1A00;
    dta.ds = kDtaSegment;
    pc98::int21(dta);

    fuzzing::Input input(data, size);
    for (int calls = 0; calls < kMostCalls && input.left() > 0; ++calls) {
        const uint8_t call = input.byte();
        std::string name;
        for (uint8_t b = input.byte(); b != 0 && name.size() < 127; b = input.byte())
            name += char(b);
        pc98::copyToMachine(pc98::linear(kNameSegment, 0), name.c_str(), uint32_t(name.size() + 1));
        switch (call & 3) {
            case 0:
                if (pc98::Regs r = Call(0x3C00, 0, 0x20); !r.carry) Call(0x3E00, r.ax);
                break;
            case 1:
                if (pc98::Regs r = Call(uint16_t(0x3D00 | (call >> 2 & 3))); !r.carry)
                    Call(0x3E00, r.ax);
                break;
            case 2:
                for (pc98::Regs r = Call(0x4E00, 0, 0x10); !r.carry; r = Call(0x4F00)) {
                }
                break;
            default:
                Call(0x3E00, uint16_t(call >> 2));
                break;
        }
    }
    Check(Entries(session.folder()) == 2);  // drive and OUTSIDE.LOG, nothing more
    Check(Entries(drive) >= 3);
    return 0;
}
