// Real-mode memory: the flat 1 MB with the two banked graphics pages laid over it.
#include <cstring>

#include "pc98/machine.h"

namespace pc98 {

namespace {

constexpr uint32_t kBrgStart = 0xA8000, kBrgEnd = 0xC0000;          // planes B, R, G
constexpr uint32_t kIStart = 0xE0000, kIEnd = 0xE8000;              // plane I
constexpr uint32_t kDisplayStart = 0xA0000, kDisplayEnd = 0xA4000;  // text codes, attributes

Machine* gCurrent = nullptr;

}  // namespace

Machine& current() {
    return *gCurrent;
}
void setCurrent(Machine* machine) {
    gCurrent = machine;
}

uint8_t* Machine::plane(int page, int plane) {
    page &= 1;
    if (plane == 3) return pageI_[page].data();
    return pageBRG_[page].data() + uint32_t(plane) * kPlaneBytes;
}

void Machine::touchDisplay(uint32_t address) {
    if ((address >= kDisplayStart && address < kDisplayEnd) ||
        (io.drawPage == io.displayPage &&
         ((address >= kBrgStart && address < kBrgEnd) || (address >= kIStart && address < kIEnd))))
        ++displayGeneration_;
}

uint8_t Machine::peek(uint32_t address) const {
    address &= 0xFFFFF;
    if (address >= kBrgStart && address < kBrgEnd)
        return pageBRG_[io.drawPage][address - kBrgStart];
    if (address >= kIStart && address < kIEnd) return pageI_[io.drawPage][address - kIStart];
    return memory_[address];
}

void Machine::poke(uint32_t address, uint8_t value) {
    address &= 0xFFFFF;
    touchDisplay(address);
    if (address >= kBrgStart && address < kBrgEnd)
        pageBRG_[io.drawPage][address - kBrgStart] = value;
    else if (address >= kIStart && address < kIEnd)
        pageI_[io.drawPage][address - kIStart] = value;
    else
        memory_[address] = value;
}

uint16_t Machine::peekWord(uint32_t address) const {
    return uint16_t(peek(address) | peek(address + 1) << 8);
}

void Machine::pokeWord(uint32_t address, uint16_t value) {
    poke(address, value & 0xFF);
    poke(address + 1, value >> 8);
}

uint8_t* Machine::farPointer(uint32_t address, uint32_t length) {
    if (address > 0xFFFFF || length > 0x100000 - address) return nullptr;
    uint32_t end = address + length;
    touchDisplay(address);
    if (address >= kBrgStart && address < kBrgEnd)
        return end <= kBrgEnd ? &pageBRG_[io.drawPage][address - kBrgStart] : nullptr;
    if (address >= kIStart && address < kIEnd)
        return end <= kIEnd ? &pageI_[io.drawPage][address - kIStart] : nullptr;
    // Flat memory, as long as the stretch does not reach into a banked window.
    bool crossesBank =
        (address < kBrgStart && end > kBrgStart) || (address < kIStart && end > kIStart);
    if (crossesBank) return nullptr;
    if (address < kDisplayEnd && end > kDisplayStart) ++displayGeneration_;
    return &memory_[address];
}

// --- The program's view: free functions on the current machine ----------------------------

uint8_t peek(uint32_t address) {
    return gCurrent->peek(address);
}
void poke(uint32_t address, uint8_t value) {
    gCurrent->poke(address, value);
}
uint16_t peekWord(uint32_t address) {
    return gCurrent->peekWord(address);
}
void pokeWord(uint32_t address, uint16_t value) {
    gCurrent->pokeWord(address, value);
}
uint8_t* farPointer(uint32_t address, uint32_t length) {
    return gCurrent->farPointer(address, length);
}
void copyToMachine(uint32_t address, const void* data, uint32_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < length; ++i) gCurrent->poke(address + i, bytes[i]);
}
void copyFromMachine(void* data, uint32_t address, uint32_t length) {
    auto* bytes = static_cast<uint8_t*>(data);
    for (uint32_t i = 0; i < length; ++i) bytes[i] = gCurrent->peek(address + i);
}
uint8_t in(uint16_t port) {
    return gCurrent->in(port);
}
void out(uint16_t port, uint8_t value) {
    gCurrent->out(port, value);
}
void disableInterrupts() {
    gCurrent->io.interruptsEnabled = false;
}
void enableInterrupts() {
    gCurrent->io.interruptsEnabled = true;
}
void int18(Regs& r) {
    gCurrent->int18(r);
}
void int1b(Regs& r) {
    gCurrent->int1b(r);
}
void int21(Regs& r) {
    gCurrent->int21(r);
}
void graphicsPoint(int x, int y, int colour) {
    gCurrent->graphicsPoint(x, y, colour);
}
void graphicsLine(int x1, int y1, int x2, int y2, int colour) {
    gCurrent->graphicsLine(x1, y1, x2, y2, colour);
}
void graphicsLineTo(int x, int y, int colour) {
    gCurrent->graphicsLineTo(x, y, colour);
}
void graphicsBox(int x1, int y1, int x2, int y2, int colour) {
    gCurrent->graphicsBox(x1, y1, x2, y2, colour);
}

}  // namespace pc98
