// Our PC-9801 with MS-DOS, as the launcher, the frontends and the tests hold it.
// The program reaches the machine only through pc98.h, whose free functions act on the
// current machine (setCurrent).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "pc98/clock.h"
#include "pc98/display.h"
#include "pc98/dos.h"
#include "pc98/graphictexts.h"
#include "pc98/interrupts.h"
#include "pc98/keyboard.h"
#include "pc98/memory.h"
#include "pc98/pc98.h"

namespace pc98 {

class Machine;

// The frontend side of the machine: where input comes from, where the screen and the
// console go, how the machine sleeps. Every hook runs on the program's thread, inside the
// service call that caused it. A machine without a host behaves as if it had a plain one:
// console output goes to stdout, commands run through /bin/sh, and a wait for a key stroke
// ends the program (ProgramEnd{0}), since no key will ever come.
class Host {
  public:
    virtual ~Host() = default;
    // The program read the state of key group `group` (INT 18h AH=04h). A good moment to
    // feed input, show the screen and, when nothing happens, sleep a little.
    virtual void keyStateRead(Machine&, int group) { (void)group; }
    // The program asked whether a key stroke waits (INT 21h 0Bh), or wrote the wait port
    // (once every 256 writes, about 0.15 ms of machine time).
    virtual void idle(Machine&) {}
    // The program waits for a key stroke and the key buffer is empty: queue one (or throw
    // ProgramEnd). Returning without queueing makes the machine call it again.
    virtual void needStroke(Machine&) = 0;
    // DOS console output, already converted to UTF-8.
    virtual void console(const std::string& utf8);
    // Run a command through the host's command interpreter (/bin/sh -c).
    virtual void runCommand(const std::string& command);
};

// The machine owns its parts, each with its own state and reset; the services of pc98.h
// reach them through it, and so do the launcher, the frontends and the tests.
class Machine {
  public:
    static constexpr int kTextCells = map::kTextCells;         // 80 x 25
    static constexpr uint32_t kPlaneBytes = map::kPlaneBytes;  // one 32 KB window
    static constexpr int kWidth = map::kScreenWidth, kHeight = map::kScreenHeight;  // dots
    static constexpr uint32_t kTextBytes = map::kTextBytes;              // used of each text plane
    static constexpr uint32_t kShownPlaneBytes = map::kShownPlaneBytes;  // used of each plane

    // `drawn`: the run draws the screen, so touches the most of the machine's memory, which
    // is then laid in one huge page (a report touches a few dozen pages of it).
    explicit Machine(bool drawn = true);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    void reset();  // every part as after power-on; the host stays

    // The parts: the way in for the launcher, the frontends and the tests.
    Memory& memory() { return memory_; }
    Display& display() { return display_; }
    Keyboard& keyboard() { return keyboard_; }
    Clock& clock() { return clock_; }
    Dos& dos() { return dos_; }
    Interrupts& interrupts() { return interrupts_; }
    const Memory& memory() const { return memory_; }
    const Display& display() const { return display_; }
    const Keyboard& keyboard() const { return keyboard_; }
    const Clock& clock() const { return clock_; }
    Host* host() const { return host_; }
    void setHost(Host* host) { host_ = host; }

    // From now on the machine keeps what the program tells it of its graphic texts, for a
    // display that shows them as characters; the others leave it be (a checksum of the dots
    // under each text is no small part of drawing it).
    void keepGraphicTexts() { keepingGraphicTexts_ = true; }
    // The graphic texts whose dots stand on the displayed page as drawn (none while the
    // graphics are off, or none are kept), in the order drawn.
    std::vector<GraphicText> shownGraphicTexts() {
        if (!display_.io.graphicsOn) return {};
        return graphicTexts_.standing(memory_, display_.io.displayPage);
    }

    // --- The ports, the BIOS and the graphic texts, which the machine answers over its parts
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);
    void int18(Regs& r);
    void graphicTextDrawn(uint16_t offset, int singleWidth, uint16_t litRows, int colour,
                          std::string_view text) {
        if (!keepingGraphicTexts_) return;
        graphicTexts_.drawn(memory_, display_.io.drawPage, offset, singleWidth, litRows, colour,
                            text);
    }

  private:
    // Construction order: each part is built after those it is given.
    Display display_;
    Memory memory_;
    Keyboard keyboard_;
    Clock clock_;
    Dos dos_;
    Interrupts interrupts_;
    GraphicTexts graphicTexts_;
    bool keepingGraphicTexts_ = false;
    Host* host_ = nullptr;
};

// The machine the program runs on; pc98.h acts on it. Tests make their own.
Machine& current();
void setCurrent(Machine* machine);

}  // namespace pc98
