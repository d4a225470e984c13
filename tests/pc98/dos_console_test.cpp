#include <gtest/gtest.h>

#include <vector>

#include "support/fixture.h"

using testing_support::MachineTest;

namespace {

struct RecordingHost : pc98::Host {
    std::string out;
    std::vector<std::string> commands;
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{9}; }
    void console(const std::string& utf8) override { out += utf8; }
    void runCommand(const std::string& command) override { commands.push_back(command); }
};

pc98::Regs dos(uint16_t ax, uint16_t ds = 0, uint16_t dx = 0, uint16_t es = 0, uint16_t bx = 0) {
    pc98::Regs r;
    r.ax = ax;
    r.ds = ds;
    r.dx = dx;
    r.es = es;
    r.bx = bx;
    pc98::int21(r);
    return r;
}

void put(uint32_t at, const std::string& bytes) {
    pc98::copyToMachine(at, bytes.data(), uint32_t(bytes.size()));
}

}  // namespace

// Console text is Shift-JIS with CR LF; the host gets UTF-8 lines, also when a double-byte
// character or a CR LF is split between two writes.
TEST_F(MachineTest, ConsoleOutputReachesTheHostAsUtf8Lines) {
    RecordingHost host;
    machine->setHost(&host);
    std::string text = pc98::sjis("合計: 5円\r\n");
    put(pc98::linear(0x2000, 0), text + "$");
    dos(0x0900, 0x2000, 0);
    for (char c : text) dos(uint16_t(0x0200), 0, uint16_t(uint8_t(c)));
    pc98::Regs w;
    w.ax = 0x4000;
    w.bx = 1;
    w.cx = 3;
    w.ds = 0x2000;
    w.dx = 0;
    pc98::int21(w);
    EXPECT_EQ(w.ax, 3);
    w.ax = 0x4000;
    w.cx = uint16_t(text.size() - 3);
    w.dx = 3;
    pc98::int21(w);
    EXPECT_EQ(host.out, "合計: 5円\n合計: 5円\n合計: 5円\n");
}

TEST_F(MachineTest, EndProgramCarriesTheStatus) {
    for (uint8_t status : {0, 1, 255}) {
        try {
            dos(uint16_t(0x4C00 | status));
            FAIL() << "4Ch must not return";
        } catch (const pc98::ProgramEnd& end) {
            EXPECT_EQ(end.status, status);
        }
    }
}

// The PSP holds the command tail (length, bytes, CR) and names an environment with
// COMSPEC; exec of the command interpreter with "/C" hands the command to the host when the
// host's shell would find its program, and nothing else runs; a command whose program the
// shell would not find runs nothing, and exec still succeeds, as the interpreter itself ran.
TEST_F(MachineTest, PspAndExecOfTheCommandInterpreter) {
    RecordingHost host;
    machine->setHost(&host);
    machine->dos().setCommandTail(" /M20000 C:\\QOB.LOG");
    uint16_t psp = dos(0x6200).bx;
    uint32_t tail = pc98::linear(psp, 0x80);
    EXPECT_EQ(pc98::peek(tail), 19);
    std::string bytes(19, '\0');
    pc98::copyFromMachine(bytes.data(), tail + 1, 19);
    EXPECT_EQ(bytes, " /M20000 C:\\QOB.LOG");
    EXPECT_EQ(pc98::peek(tail + 20), 0x0D);
    std::string env(26, '\0');
    pc98::copyFromMachine(env.data(), pc98::linear(pc98::peekWord(pc98::linear(psp, 0x2C)), 0), 26);
    EXPECT_EQ(env, std::string("COMSPEC=A:\\COMMAND.COM\0\0", 24) + env.substr(24));

    struct Case {
        std::string onPath, program, tail;
        bool runs, fails;
    } cases[] = {
        {"ZUVEL$", "A:\\COMMAND.COM", " /C ZUVEL$ NTT", true, false},
        {"ZUVEL$", "\\command.com", "/c ZUVEL$ NTT", true, false},
        {"ZUVEL$", "A:\\COMMAND.COM", " ZUVEL$ NTT", false, true},
        {"ZUVEL$", "A:\\ZUVEL$.EXE", " /C ZUVEL$ NTT", false, true},
        {"", "A:\\COMMAND.COM", " /C ZUVEL$ NTT", false, false},
        {"ZUVEL", "A:\\COMMAND.COM", " /C ZUVEL$ NTT", false, false},
    };
    for (const Case& c : cases) {
        setPath(c.onPath);
        host.commands.clear();
        put(pc98::linear(0x2000, 0), c.program + std::string(1, '\0'));
        put(pc98::linear(0x2000, 0x100), std::string(1, char(c.tail.size())) + c.tail + "\r");
        pc98::pokeWord(pc98::linear(0x2000, 0x200), 0);
        pc98::pokeWord(pc98::linear(0x2000, 0x202), 0x100);
        pc98::pokeWord(pc98::linear(0x2000, 0x204), 0x2000);
        pc98::Regs r = dos(0x4B00, 0x2000, 0, 0x2000, 0x200);
        EXPECT_EQ(r.carry, c.fails) << c.program << c.tail;
        EXPECT_EQ(r.ax, c.fails ? 0x02 : 0) << c.program << c.tail;
        EXPECT_EQ(host.commands,
                  c.runs ? std::vector<std::string>{"ZUVEL$ NTT"} : std::vector<std::string>{})
            << c.program << c.tail;
    }
}
