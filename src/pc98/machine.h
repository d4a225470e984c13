// Our PC-9801 with MS-DOS, as the launcher, the frontends and the tests hold it.
// The program reaches the machine only through pc98.h, whose free functions act on the
// current machine (setCurrent).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pc98/pc98.h"

namespace pc98 {

class Machine;
class CharacterGenerator;
struct OpenFile;

// Calendar date and time of day, as the DOS clock gives it.
struct DateTime {
    int year = 1995, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The frontend side of the machine: where input comes from, where the screen and the
// console go, how the machine sleeps. Every hook runs on the program's thread, inside the
// service call that caused it.
class Host {
public:
    virtual ~Host() = default;
    // The program read the state of key group `group` (INT 18h AH=04h). A good moment to
    // feed input, show the screen and, when nothing happens, sleep a little.
    virtual void keyStateRead(Machine&, int group) { (void)group; }
    // The program asked whether a key stroke waits (INT 21h 0Bh) or wrote the wait port.
    virtual void idle(Machine&) {}
    // The program waits for a key stroke and the key buffer is empty: queue one (or throw
    // ProgramEnd). Returning without queueing makes the machine call it again.
    virtual void needStroke(Machine&) = 0;
    // DOS console output, already converted to UTF-8.
    virtual void console(const std::string& utf8);
    // Run a command through the host's command interpreter (/bin/sh -c).
    virtual void runCommand(const std::string& command);
};

// A key of the keyboard matrix: group 0..15, bit 0..7 (as the key-state service numbers them).
struct Key {
    int group = 0, bit = 0;
};

class Machine {
public:
    static constexpr int kTextCells = 2000;            // 80 x 25
    static constexpr uint32_t kPlaneBytes = 0x8000;    // one 32 KB plane window
    static constexpr int kWidth = 640, kHeight = 400;  // dots

    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- Set-up (launcher) ---------------------------------------------------------------
    // DOS drive X: is host folder `dir`; throws std::runtime_error with a reason when it is
    // not a readable folder.
    void mount(char drive, const std::filesystem::path& dir);
    void setCurrentDrive(char drive);
    void setCommandTail(const std::string& tail);  // bytes as the program shall see them
    // The DOS clock starts at `start`; when `runs`, it goes on with the host's clock.
    void setClock(const DateTime& start, bool runs);
    void setHost(Host* host);
    Host* host() const { return host_; }

    // --- Keyboard (frontends, key scripts) ------------------------------------------------
    // Modifier keys (group 14) read as held.
    void setModifier(int bit, bool down);
    // One key stroke: the key reads down until the key-state service has reported it once,
    // and its key word (scan code << 8 | character) is queued in the key buffer.
    void stroke(Key key);
    bool strokePending() const;  // a stroke not yet reported by the key-state service
    int keyStateReads() const { return keyStateReads_; }
    static uint16_t keyWord(Key key);  // the key word a stroke of `key` queues

    // --- Display (composer, screen files) ------------------------------------------------
    uint8_t* textCodes() { return &memory_[0xA0000]; }  // 4000 bytes used
    uint8_t* textAttributes() { return &memory_[0xA2000]; }
    // Plane 0 B, 1 R, 2 G, 3 I of graphics page 0 or 1; 32000 bytes used of each.
    uint8_t* plane(int page, int plane);
    int displayPage() const { return io.displayPage; }
    int drawPage() const { return io.drawPage; }
    bool graphicsShown() const { return io.graphicsOn; }
    bool verticalLineMode() const { return io.mode68VerticalLine; }
    uint16_t paletteRgb(int entry) const { return io.palette[entry & 15]; }  // 0xRGB
    // Changes whenever anything that is shown may have changed (memory under the screen,
    // palette, display ports); a frontend redraws only when it moved.
    uint64_t displayGeneration() const { return displayGeneration_; }
    CharacterGenerator& cg() { return *cg_; }

    // Machine time in microseconds: wait-port writes (0.6 us each) and key-state reads
    // advance it; with a standing clock it is the only clock there is.
    uint64_t machineMicros() const { return machineMicros_; }
    void advanceMicros(uint64_t us) { machineMicros_ += us; }
    DateTime now() const;

    // --- Services (what pc98.h forwards to) ----------------------------------------------
    uint8_t peek(uint32_t address) const;
    void poke(uint32_t address, uint8_t value);
    uint8_t* farPointer(uint32_t address, uint32_t length);
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);
    void int18(Regs& r);
    void int1b(Regs& r);
    void int21(Regs& r);
    void graphicsPoint(int x, int y, int colour);
    void graphicsLine(int x1, int y1, int x2, int y2, int colour);
    void graphicsLineTo(int x, int y, int colour);
    void graphicsBox(int x1, int y1, int x2, int y2, int colour);

    // The I/O state of the display hardware, reset by `io = {}`.
    struct IO {
        int drawPage = 0;               // port A6h bit 0
        int displayPage = 0;            // port A4h bit 0
        bool graphicsOn = true;         // INT 18h 40h/41h
        bool textOn = true;             // INT 18h 0Ch/0Dh
        bool mode68VerticalLine = false;  // port 68h 00h/01h: attribute bit 4 as vertical line
        bool cgDotAccess = false;       // port 68h 0Bh/0Ah
        uint8_t cgLow = 0, cgHigh = 0;  // ports A1h, A3h
        uint8_t cgRow = 0;              // port A5h
        uint8_t paletteIndex = 0;       // port A8h
        std::array<uint16_t, 16> palette{};  // 0xRGB, 4 bits a level
        uint8_t interruptMask = 0;      // port 02h
        bool interruptsEnabled = true;
        int penX = 0, penY = 0;         // ROM graphics pen
    } io;

private:
    friend struct MachineAccess;  // the service files of this folder
    std::vector<uint8_t> memory_;                          // 1 MB, unbanked parts
    std::array<std::vector<uint8_t>, 2> pageBRG_;          // 96 KB each: planes B, R, G
    std::array<std::vector<uint8_t>, 2> pageI_;            // 32 KB each: plane I
    std::unique_ptr<CharacterGenerator> cg_;
    Host* host_ = nullptr;
    uint64_t displayGeneration_ = 0;
    uint64_t machineMicros_ = 0;
    int keyStateReads_ = 0;
    // Keyboard: held modifiers, strokes waiting to be reported.
    uint8_t modifiers_ = 0;
    std::array<uint8_t, 16> strokeBits_{};
    // DOS.
    std::map<char, std::filesystem::path> drives_;
    char currentDrive_ = 'C';
    DateTime clockStart_;
    bool clockRuns_ = false;
    int64_t clockHostStartMs_ = 0;
    uint32_t dta_ = 0;
    std::map<uint16_t, std::unique_ptr<OpenFile>> files_;
    struct Search;
    std::unique_ptr<Search> search_;
    void touchDisplay(uint32_t address);
};

// The machine the program runs on; pc98.h acts on it. Tests make their own.
Machine& current();
void setCurrent(Machine* machine);

}  // namespace pc98
