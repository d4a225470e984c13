// DOS console, key, clock and process functions, the program's PSP, and the dispatch and
// reset of DOS.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "pc98/dos.h"
#include "pc98/machine.h"

namespace pc98 {

namespace {

// The PSP and the environment block sit below the program's own memory.
constexpr uint16_t kPspSegment = map::kPspSegment, kEnvironmentSegment = map::kEnvironmentSegment;
constexpr uint16_t kTailOffset = map::kPspTail;
constexpr char kEnvironment[] = "COMSPEC=A:\\COMMAND.COM";

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// Whether the host's shell would find `program`: a name with a slash as it stands, any
// other in the folders of PATH, as the shell searches them (an empty entry is the current
// folder).
bool onHostPath(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    for (;;) {
        const size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        if (folder.empty()) folder = ".";
        if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        folders.remove_prefix(colon + 1);
    }
}

bool equalsBlind(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// Without a host the machine uses a plain one: console to stdout, commands through the
// shell, and a wait for a key ends the program (status 0), since no key will ever come.
struct PlainHost : Host {
    void needStroke(Machine&) override { throw ProgramEnd{0}; }
};

Host& hostOf(Host* host) {
    static PlainHost plain;
    return host ? *host : plain;
}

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

// Console bytes are Shift-JIS with CR LF line ends; the host gets UTF-8 with LF. A double-
// byte character or a CR LF split between two writes is held back until the rest comes.
void Dos::consoleWrite(std::string_view shiftJis) {
    std::string bytes = consoleHeld_ + std::string(shiftJis);
    consoleHeld_.clear();
    size_t whole = 0;
    while (whole < bytes.size()) {
        size_t width = isLeadByte(uint8_t(bytes[whole])) ? 2 : 1;
        if (whole + width > bytes.size()) break;
        whole += width;
    }
    if (whole > 0 && whole == bytes.size() && bytes[whole - 1] == '\r') --whole;
    consoleHeld_ = bytes.substr(whole);
    bytes.resize(whole);
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    if (!text.empty()) hostOf(machine_.host()).console(utf8(text));
}

// Exec runs only the command interpreter with "/C command": the command goes to the host's
// shell when the shell would find its program. A command whose program is missing ends as
// it does under the real interpreter, which starts, finds nothing and returns: exec
// succeeds, nothing runs, and the console is left alone (the shell would only complain).
// Any other program is not found.
void Dos::exec(Regs& r) {
    std::string program;
    for (uint32_t at = linear(r.ds, r.dx); memory_.peek(at) != 0 && program.size() < 128; ++at)
        program += char(memory_.peek(at));
    uint32_t block = linear(r.es, r.bx);
    uint32_t tailAt = linear(memory_.peekWord(block + 4), memory_.peekWord(block + 2));
    std::string tail;
    for (uint8_t i = 0, n = memory_.peek(tailAt); i < n; ++i)
        tail += char(memory_.peek(tailAt + 1 + i));
    size_t nameAt = program.find_last_of("\\:");
    std::string_view name =
        std::string_view(program).substr(nameAt == std::string::npos ? 0 : nameAt + 1);
    size_t start = tail.find_first_not_of(' ');
    std::string_view args = start == std::string::npos ? "" : std::string_view(tail).substr(start);
    bool slashC = args.size() >= 2 && equalsBlind(args.substr(0, 2), "/C") &&
                  (args.size() == 2 || args[2] == ' ');
    if (!equalsBlind(name, "COMMAND.COM") || !slashC) {
        r.carry = true;
        r.ax = 0x02;
        return;
    }
    std::string_view command = args.substr(2);
    size_t from = command.find_first_not_of(' ');
    r.ax = 0;
    if (from == std::string::npos) return;
    const std::string text = utf8(command.substr(from));
    if (onHostPath(text.substr(0, text.find(' ')))) hostOf(machine_.host()).runCommand(text);
}

bool Dos::dosConsole(Regs& r) {
    switch (r.ah()) {
        case 0x02:
            consoleWrite(std::string(1, char(r.dl())));
            return true;
        case 0x07:
        case 0x08: {
            uint16_t word;
            while (!machine_.keyboard().takeWord(word))
                hostOf(machine_.host()).needStroke(machine_);
            r.setAl(word & 0xFF);
            return true;
        }
        case 0x09: {
            std::string text;
            for (uint32_t at = linear(r.ds, r.dx); memory_.peek(at) != '$' && text.size() < 0xFFFF;
                 ++at)
                text += char(memory_.peek(at));
            consoleWrite(text);
            return true;
        }
        case 0x0B:
            hostOf(machine_.host()).idle(machine_);
            r.setAl(machine_.keyboard().bufferCount() > 0 ? 0xFF : 0x00);
            return true;
        case 0x2A: {
            DateTime t = machine_.clock().now();
            r.cx = uint16_t(t.year);
            r.setDh(uint8_t(t.month));
            r.setDl(uint8_t(t.day));
            r.setAl(uint8_t(weekday(t)));
            return true;
        }
        case 0x2C: {
            DateTime t = machine_.clock().now();
            r.setCh(uint8_t(t.hour));
            r.setCl(uint8_t(t.minute));
            r.setDh(uint8_t(t.second));
            r.setDl(uint8_t(t.hundredths));
            return true;
        }
        case 0x4B:
            if (r.al() != 0) {
                r.carry = true;
                r.ax = 0x01;
            } else {
                exec(r);
            }
            return true;
        case 0x4C:
            throw ProgramEnd{r.al()};
        case 0x62:
            r.bx = kPspSegment;
            return true;
        default:
            return false;
    }
}

}  // namespace pc98
