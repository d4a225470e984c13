// DOS itself: its construction and reset, the dispatch of INT 21h over the function groups,
// the program's PSP and command tail, and the drive list in the work area with the disk
// BIOS's sense (INT 1Bh), which answers from it.
#include "pc98/dos.h"

#include <string>

#include "pc98/machine.h"

namespace pc98 {

namespace {

// The PSP and the environment block sit below the program's own memory.
constexpr uint16_t kPspSegment = map::kPspSegment, kEnvironmentSegment = map::kEnvironmentSegment;
constexpr uint16_t kTailOffset = map::kPspTail;
constexpr char kEnvironment[] = "COMSPEC=A:\\COMMAND.COM";

}  // namespace

Dos::Dos(Machine& machine) : machine_(machine), memory_(machine.memory()) {
    writePsp();
}

Dos::~Dos() = default;

void Dos::reset() {
    files_.clear();
    search_.reset();
    resolvedFiles_.clear();
    consoleHeld_.clear();
    drives_.clear();
    aliases_.clear();
    provided_.clear();
    currentDrive_ = 'C';
    readErrors_ = 0;
    fileWatch_.forget();
    updateDriveList();
    writePsp();
}

// Functions outside the console and file groups fail as invalid (01h).
void Dos::int21(Regs& r) {
    r.carry = false;
    if (dosConsole(r) || dosFiles(r)) return;
    r.carry = true;
    r.ax = 0x01;
}

void Dos::writePsp() {
    uint32_t psp = linear(kPspSegment, 0);
    memory_.poke(psp, 0xCD);  // INT 20h, as every PSP begins
    memory_.poke(psp + 1, 0x20);
    memory_.pokeWord(psp + map::kPspEnvironment, kEnvironmentSegment);
    uint32_t env = linear(kEnvironmentSegment, 0);
    for (char c : std::string_view(kEnvironment)) memory_.poke(env++, uint8_t(c));
    memory_.poke(env, 0);
    memory_.poke(env + 1, 0);
    dtaSegment_ = kPspSegment;
    dtaOffset_ = kTailOffset;
    setCommandTail("");
}

// The tail is cut at the 126 bytes the PSP holds.
void Dos::setCommandTail(const std::string& tail) {
    uint32_t at = linear(kPspSegment, kTailOffset);
    size_t n = std::min(tail.size(), kCommandTailMax);
    memory_.poke(at, uint8_t(n));
    for (size_t i = 0; i < n; ++i) memory_.poke(at + 1 + uint32_t(i), uint8_t(tail[i]));
    memory_.poke(at + 1 + uint32_t(n), 0x0D);
}

// Sense: a device byte of the drive list is a ready hard disk (00h); any other device is
// not ready (60h, carry).
void Dos::int1b(Regs& r) {
    if (r.ah() != 0x04) {
        r.setAh(0);
        r.carry = false;
        return;
    }
    bool present = false;
    for (int i = 0; i < map::kDriveListBytes; ++i)
        present |= r.al() != 0 && memory_.peek(map::kDriveList + i) == r.al();
    r.setAh(present ? 0x00 : 0x60);
    r.carry = !present;
}

void Dos::updateDriveList() {
    uint8_t next = 0x80;
    for (int i = 0; i < map::kDriveListBytes; ++i)
        memory_.poke(map::kDriveList + i, drives_.count(char('A' + i)) ? next++ : 0);
}

}  // namespace pc98
