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
    static constexpr int kTextCells = 2000;                             // 80 x 25
    static constexpr uint32_t kPlaneBytes = Memory::kPlaneBytes;        // one 32 KB plane window
    static constexpr int kWidth = 640, kHeight = 400;                   // dots
    static constexpr uint32_t kTextBytes = 2 * kTextCells;              // used of each text plane
    static constexpr uint32_t kShownPlaneBytes = kWidth / 8 * kHeight;  // used of each plane
    using DiskFigures = Dos::DiskFigures;

    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    void reset();  // every part as after power-on; the host stays

    Memory& memory() { return memory_; }
    Display& display() { return display_; }
    Keyboard& keyboard() { return keyboard_; }
    Clock& clock() { return clock_; }
    Dos& dos() { return dos_; }
    const Clock& clock() const { return clock_; }
    Host* host() const { return host_; }
    void setHost(Host* host) { host_ = host; }

    // --- Set-up (launcher) ---------------------------------------------------------------
    void mount(char drive, const std::filesystem::path& dir) { dos_.mount(drive, dir); }
    void setCurrentDrive(char drive) { dos_.setCurrentDrive(drive); }
    void setCommandTail(const std::string& tail) { dos_.setCommandTail(tail); }
    void setClock(const DateTime& start, bool runs) { clock_.set(start, runs); }
    // The DOS clock jumps ahead by `ms` milliseconds (a key script's WAIT on a running clock).
    void moveClock(uint64_t ms) { clock_.move(ms); }

    // --- Keyboard (frontends, key scripts; see Keyboard) -----------------------------------
    void setHeld(Key key, bool down) { keyboard_.setHeld(key, down); }
    bool held(Key key) const { return keyboard_.held(key); }
    void setModifier(int bit, bool down) { keyboard_.setModifier(bit, down); }
    uint8_t heldModifiers() const { return keyboard_.heldModifiers(); }
    void releaseKeys() { keyboard_.releaseAll(); }   // every key up: their releases went elsewhere
    void dropStrokes() { keyboard_.dropStrokes(); }  // the strokes waiting or in force
    bool stroke(Key key, uint8_t modifiers) { return keyboard_.stroke(key, modifiers); }
    bool stroke(Key key) { return stroke(key, heldModifiers()); }  // with the held modifiers
    bool strokePending() const { return keyboard_.strokePending(); }
    uint64_t droppedStrokes() const { return keyboard_.droppedStrokes(); }
    int keyStateReads() const { return keyboard_.stateReads(); }
    static uint16_t keyWord(Key key) { return Keyboard::keyWord(key); }

    // --- Display (composer, screen files) ------------------------------------------------
    uint8_t* textCodes() { return memory_.textCodes(); }  // 4000 bytes used
    uint8_t* textAttributes() { return memory_.textAttributes(); }
    // Plane 0 B, 1 R, 2 G, 3 I of graphics page 0 or 1; 32000 bytes used of each.
    uint8_t* plane(int page, int plane) { return memory_.plane(page, plane); }
    int displayPage() const { return display_.io.displayPage; }
    int drawPage() const { return display_.io.drawPage; }
    bool graphicsShown() const { return display_.io.graphicsOn; }
    bool verticalLineMode() const { return display_.io.mode68VerticalLine; }
    uint16_t paletteRgb(int entry) const { return display_.io.palette[entry & 15]; }  // 0xRGB
    uint64_t displayGeneration() const { return display_.generation(); }
    CharacterGenerator& cg() { return display_.cg(); }
    // The graphic texts whose dots stand on the displayed page as drawn (none while the
    // graphics are off), in the order drawn.
    std::vector<GraphicText> shownGraphicTexts() {
        if (!graphicsShown()) return {};
        return graphicTexts_.standing(memory_, displayPage());
    }

    // Machine time in microseconds (see Clock).
    uint64_t machineMicros() const { return clock_.nanos() / 1000; }
    void advanceMicros(uint64_t us) { clock_.advanceNanos(us * 1000); }
    DateTime now() const { return clock_.now(); }
    static DiskFigures diskFigures(uint64_t totalBytes, uint64_t freeBytes) {
        return Dos::diskFigures(totalBytes, freeBytes);
    }

    // --- Services (what pc98.h forwards to) ----------------------------------------------
    uint8_t peek(uint32_t address) const { return memory_.peek(address); }
    void poke(uint32_t address, uint8_t value) { memory_.poke(address, value); }
    uint16_t peekWord(uint32_t address) const { return memory_.peekWord(address); }
    void pokeWord(uint32_t address, uint16_t value) { memory_.pokeWord(address, value); }
    uint8_t* farPointer(uint32_t address, uint32_t length) {
        return memory_.farPointer(address, length);
    }
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);
    void int18(Regs& r);
    void int1b(Regs& r) { dos_.int1b(r); }
    void int21(Regs& r) { dos_.int21(r); }
    void graphicTextDrawn(uint16_t offset, int singleWidth, uint16_t litRows, int colour,
                          std::string_view text) {
        graphicTexts_.drawn(memory_, drawPage(), offset, singleWidth, litRows, colour, text);
    }

  private:
    // Construction order: each part is built after those it is given.
    Display display_;
    Memory memory_;
    Keyboard keyboard_;
    Clock clock_;
    Dos dos_;
    GraphicTexts graphicTexts_;
    Host* host_ = nullptr;
};

// The machine the program runs on; pc98.h acts on it. Tests make their own.
Machine& current();
void setCurrent(Machine* machine);

}  // namespace pc98
