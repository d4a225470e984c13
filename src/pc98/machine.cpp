// The machine's construction and reset, the dispatch of the ports over its parts, and the program's
// view: the free functions of pc98.h on the current machine.
#include "pc98/machine.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace pc98 {

namespace {

constexpr uint64_t kWaitNanos = 600;         // one write to port 5Fh
constexpr uint64_t kStatusReadNanos = 1000;  // one read of port 60h: a busy wait on it moves on

// The part that answers a port, for reads and for writes.
enum class Part : uint8_t {
    None,           // reads FFh, takes writes and does nothing with them
    Interrupts,     // the interrupt controller's mask
    Wait,           // machine time moves on
    DisplayStatus,  // the text display controller's status, at machine time
    Display,        // pages, palette, mode flip-flop, character generator
};

struct PortDecode {
    uint16_t port;
    Part reads, writes;
};

// The machine's I/O map: every port the program reaches and the part that answers it.
constexpr PortDecode kPortMap[] = {
    {map::kPortInterruptMask, Part::Interrupts, Part::Interrupts},
    {map::kPortKeyboardData, Part::None, Part::None},
    {map::kPortWait, Part::None, Part::Wait},
    {map::kPortDisplayStatus, Part::DisplayStatus, Part::None},  // writes: kPortTextParameter
    {map::kPortTextCommand, Part::None, Part::None},
    {map::kPortRetraceReset, Part::None, Part::None},
    {map::kPortModeFlipFlop, Part::None, Part::Display},
    {map::kPortModeFlipFlop2, Part::None, Part::None},
    {map::kPortScrollOffset, Part::None, Part::None},
    {map::kPortScrollStart, Part::None, Part::None},
    {map::kPortScrollRows, Part::None, Part::None},
    {map::kPortCgCodeLow, Part::None, Part::Display},
    {map::kPortCgCodeHigh, Part::None, Part::Display},
    {map::kPortDisplayPage, Part::None, Part::Display},
    {map::kPortCgRow, Part::None, Part::Display},
    {map::kPortDrawPage, Part::None, Part::Display},
    {map::kPortPaletteIndex, Part::Display, Part::Display},
    {map::kPortCgDots, Part::Display, Part::Display},
    {map::kPortPaletteGreen, Part::Display, Part::Display},
    {map::kPortPaletteRed, Part::Display, Part::Display},
    {map::kPortPaletteBlue, Part::Display, Part::Display},
};

// The map as a table by port; the ports above FFh answer nothing.
struct PortParts {
    std::array<Part, 256> reads{}, writes{};
};
constexpr PortParts kPortParts = [] {
    PortParts parts;
    for (const PortDecode& d : kPortMap) {
        parts.reads[d.port] = d.reads;
        parts.writes[d.port] = d.writes;
    }
    return parts;
}();

Part reader(uint16_t port) {
    return port < kPortParts.reads.size() ? kPortParts.reads[port] : Part::None;
}
Part writer(uint16_t port) {
    return port < kPortParts.writes.size() ? kPortParts.writes[port] : Part::None;
}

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

Machine::Machine(bool drawn)
    : display_(&memory_), memory_(display_, drawn), keyboard_(memory_), dos_(*this) {}

Machine::~Machine() = default;

void Machine::reset() {
    display_.reset();
    memory_.reset();
    keyboard_.reset();
    clock_.reset();
    dos_.reset();
    interrupts_.reset();
    graphicTexts_.reset();
}

uint8_t Machine::in(uint16_t port) {
    switch (reader(port)) {
        case Part::Interrupts:
            return interrupts_.mask;
        case Part::DisplayStatus:
            clock_.advanceNanos(kStatusReadNanos);
            return Display::status(clock_.nanos());
        case Part::Display:
            return display_.in(port);
        case Part::None:
        case Part::Wait:
            break;
    }
    return 0xFF;
}

void Machine::out(uint16_t port, uint8_t value) {
    switch (writer(port)) {
        case Part::Interrupts:
            interrupts_.mask = value;
            break;
        case Part::Wait:
            clock_.advanceNanos(kWaitNanos);
            if (clock_.waitWrite() && host_) host_->idle(*this);
            break;
        case Part::Display:
            display_.out(port, value);
            break;
        case Part::None:
        case Part::DisplayStatus:
            break;
    }
}

Machine& current() {
    return *gCurrent;
}
void setCurrent(Machine* machine) {
    gCurrent = machine;
}

// --- The program's view: free functions on the current machine ----------------------------

uint8_t peek(uint32_t address) {
    return gCurrent->memory().peek(address);
}
void poke(uint32_t address, uint8_t value) {
    gCurrent->memory().poke(address, value);
}
uint16_t peekWord(uint32_t address) {
    return gCurrent->memory().peekWord(address);
}
void pokeWord(uint32_t address, uint16_t value) {
    gCurrent->memory().pokeWord(address, value);
}
uint8_t* farPointer(uint32_t address, uint32_t length) {
    return gCurrent->memory().farPointer(address, length);
}
// In one piece where the bytes are one stretch of memory, else byte by byte.
void copyToMachine(uint32_t address, const void* data, uint32_t length) {
    gCurrent->memory().copyIn(address, static_cast<const uint8_t*>(data), length);
}
void copyFromMachine(void* data, uint32_t address, uint32_t length) {
    gCurrent->memory().copyOut(static_cast<uint8_t*>(data), address, length);
}
uint8_t in(uint16_t port) {
    return gCurrent->in(port);
}
void out(uint16_t port, uint8_t value) {
    gCurrent->out(port, value);
}
void disableInterrupts() {
    gCurrent->interrupts().enabled = false;
}
void enableInterrupts() {
    gCurrent->interrupts().enabled = true;
}
void int18(Regs& r) {
    gCurrent->int18(r);
}
void int1b(Regs& r) {
    gCurrent->dos().int1b(r);
}
void int21(Regs& r) {
    gCurrent->dos().int21(r);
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
