// The machine's construction and its I/O ports.
#include "pc98/machine.h"

#include "pc98/cg.h"

namespace pc98 {
struct OpenFile {};
struct Machine::Search {};
}  // namespace pc98

namespace pc98 {

Machine::Machine()
    : memory_(0x100000, 0), cg_(std::make_unique<CharacterGenerator>()) {
    for (auto& p : pageBRG_) p.assign(3 * kPlaneBytes, 0);
    for (auto& p : pageI_) p.assign(kPlaneBytes, 0);
}

Machine::~Machine() = default;

void Machine::setHost(Host* host) { host_ = host; }

uint8_t Machine::in(uint16_t port) {
    (void)port;
    return 0xFF;
}

void Machine::out(uint16_t port, uint8_t value) {
    switch (port) {
        case 0xA4: io.displayPage = value & 1; ++displayGeneration_; break;
        case 0xA6: io.drawPage = value & 1; break;
        default: break;
    }
}

void Machine::int18(Regs&) {}
void Machine::int1b(Regs& r) { r.setAh(0); }
void Machine::int21(Regs&) {}

std::string sjis(std::string_view utf8) { return std::string(utf8); }
std::string utf8(std::string_view shiftJis) { return std::string(shiftJis); }

}  // namespace pc98

namespace pc98 {
void Machine::mount(char drive, const std::filesystem::path& dir) { drives_[drive] = dir; }
}  // namespace pc98
