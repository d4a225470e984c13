// The machine's construction and reset, the dispatch of the ports over its parts, and the program's
// view: the free functions of pc98.h on the current machine.
#include "pc98/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc98 {

namespace {

constexpr uint64_t kWaitNanos = 600;         // one write to port 5Fh
constexpr uint64_t kStatusReadNanos = 1000;  // one read of port 60h: a busy wait on it moves on

Machine* gCurrent = nullptr;

}  // namespace

void Host::console(const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

// The command is the program's own fixed text; the shell's status is of no interest.
void Host::runCommand(const std::string& command) {
    (void)std::system(command.c_str());
}

Machine::Machine() : display_(&memory_), memory_(display_), keyboard_(memory_), dos_(*this) {}

Machine::~Machine() = default;

void Machine::reset() {
    display_.reset();
    memory_.reset();
    keyboard_.reset();
    clock_.reset();
    dos_.reset();
    graphicTexts_.reset();
}

uint8_t Machine::in(uint16_t port) {
    if (port != 0x60) return display_.in(port);
    clock_.advanceNanos(kStatusReadNanos);
    return Display::status(clock_.nanos());
}

void Machine::out(uint16_t port, uint8_t value) {
    if (port != 0x5F) return display_.out(port, value);
    clock_.advanceNanos(kWaitNanos);
    if (clock_.waitWrite() && host_) host_->idle(*this);
}

Machine& current() {
    return *gCurrent;
}
void setCurrent(Machine* machine) {
    gCurrent = machine;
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
// In one piece where the bytes are one stretch of memory, else byte by byte.
void copyToMachine(uint32_t address, const void* data, uint32_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (uint8_t* to = length ? gCurrent->memory().farPointer(address, length) : nullptr)
        std::memcpy(to, bytes, length);
    else
        for (uint32_t i = 0; i < length; ++i) gCurrent->poke(address + i, bytes[i]);
}
void copyFromMachine(void* data, uint32_t address, uint32_t length) {
    auto* bytes = static_cast<uint8_t*>(data);
    if (const uint8_t* from = length ? gCurrent->memory().readPointer(address, length) : nullptr)
        std::memcpy(bytes, from, length);
    else
        for (uint32_t i = 0; i < length; ++i) bytes[i] = gCurrent->peek(address + i);
}
uint8_t in(uint16_t port) {
    return gCurrent->in(port);
}
void out(uint16_t port, uint8_t value) {
    gCurrent->out(port, value);
}
void disableInterrupts() {
    gCurrent->display().io.interruptsEnabled = false;
}
void enableInterrupts() {
    gCurrent->display().io.interruptsEnabled = true;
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
void watchFile(const std::string& name) {
    Dos& dos = gCurrent->dos();
    if (dos.fileWatch().on()) dos.fileWatch().watch(dos.hostPath(name));
}
bool fileChanged() {
    return gCurrent->dos().fileWatch().changed();
}
void graphicsPoint(int x, int y, int colour) {
    gCurrent->display().graphicsPoint(x, y, colour);
}
void graphicsLine(int x1, int y1, int x2, int y2, int colour) {
    gCurrent->display().graphicsLine(x1, y1, x2, y2, colour);
}
void graphicsLineTo(int x, int y, int colour) {
    gCurrent->display().graphicsLineTo(x, y, colour);
}
void graphicsBox(int x1, int y1, int x2, int y2, int colour) {
    gCurrent->display().graphicsBox(x1, y1, x2, y2, colour);
}
void graphicTextDrawn(uint16_t offset, int singleWidth, uint16_t litRows, int colour,
                      std::string_view text) {
    gCurrent->graphicTextDrawn(offset, singleWidth, litRows, colour, text);
}

}  // namespace pc98
