// The machine's construction, its host and the INT 21h dispatch.
#include "pc98/machine.h"

#include <cstdio>
#include <cstdlib>

#include "pc98/cg.h"
#include "pc98/dos.h"

namespace pc98 {

void Host::console(const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

// The command is the program's own fixed text; the shell's status is of no interest.
void Host::runCommand(const std::string& command) {
    (void)std::system(command.c_str());
}

Machine::Machine() : memory_(0x100000, 0), cg_(std::make_unique<CharacterGenerator>()) {
    for (auto& p : pageBRG_) p.assign(3 * kPlaneBytes, 0);
    for (auto& p : pageI_) p.assign(kPlaneBytes, 0);
    resetKeyBuffer();
    writePsp();
    setClock(DateTime{}, false);
}

Machine::~Machine() = default;

void Machine::setHost(Host* host) {
    host_ = host;
}

// Functions outside the console and file groups fail as invalid (01h).
void Machine::int21(Regs& r) {
    r.carry = false;
    if (dosConsole(r) || dosFiles(r)) return;
    r.carry = true;
    r.ax = 0x01;
}

}  // namespace pc98
