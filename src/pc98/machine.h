// Our PC-9801 with MS-DOS, as the launcher, the frontends and the tests hold it.
// The program reaches the machine only through pc98.h, whose free functions act on the
// current machine (setCurrent).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pc98/keystrokes.h"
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

// A DOS name the machine resolved before, kept as its steps below the mounted folder (each
// an entry of exactly the name's component, none a link) so that its next use checks them
// with a few stat calls rather than resolving the whole name again.
struct ResolvedFile {
    std::vector<std::filesystem::path> steps;  // root/A, root/A/B, ..., the entry last
    uint64_t rootDevice = 0, rootInode = 0;    // the mounted folder when it was resolved
};

class Machine {
  public:
    static constexpr int kTextCells = 2000;                             // 80 x 25
    static constexpr uint32_t kPlaneBytes = 0x8000;                     // one 32 KB plane window
    static constexpr int kWidth = 640, kHeight = 400;                   // dots
    static constexpr uint32_t kTextBytes = 2 * kTextCells;              // used of each text plane
    static constexpr uint32_t kShownPlaneBytes = kWidth / 8 * kHeight;  // used of each plane

    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- Set-up (launcher) ---------------------------------------------------------------
    // DOS drive X: (A: to P:) is host folder `dir`; throws std::runtime_error with a reason
    // when it is not a readable folder. The drive list at 0060:006Ch gives the mounted
    // drives the hard-disk device bytes 80h, 81h, ... in letter order.
    void mount(char drive, const std::filesystem::path& dir);
    void setCurrentDrive(char drive);
    // Bytes as the program shall see them at PSP:80h; cut at 126.
    void setCommandTail(const std::string& tail);
    // The DOS clock starts at `start`; when `runs`, it goes on with the host's clock,
    // otherwise it stands still until moved.
    void setClock(const DateTime& start, bool runs);
    // The DOS clock jumps ahead by `ms` milliseconds (a key script's WAIT on a running clock).
    void moveClock(uint64_t ms);
    bool clockRuns() const { return clockRuns_; }
    void setHost(Host* host);
    Host* host() const { return host_; }

    // --- Keyboard (frontends, key scripts); the rules are KeyStrokes' ----------------------
    // A key goes down or up (a press is also a stroke: stroke() it too).
    void setHeld(Key key, bool down) { keys_.setHeld(key, down); }
    bool held(Key key) const { return keys_.held(key); }
    void setModifier(int bit, bool down) { setHeld({KeyStrokes::kModifierGroup, bit}, down); }
    uint8_t heldModifiers() const { return keys_.heldModifiers(); }
    // Every key up and every waiting stroke dropped: the host lost the keyboard.
    void releaseKeys() { keys_.releaseAll(); }
    // One key stroke, carrying the group 14 state `modifiers` (the held ones without it),
    // queued behind the strokes before it; its key word (scan code << 8 | character) goes
    // into the key buffer. False when dropped: too many strokes wait.
    bool stroke(Key key, uint8_t modifiers);
    bool stroke(Key key) { return stroke(key, heldModifiers()); }
    bool strokePending() const { return keys_.pending(); }  // waiting, or sensed and in force
    uint64_t droppedStrokes() const { return keys_.dropped(); }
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

    // Machine time in microseconds: wait-port writes (0.6 us each), reads of the display
    // status port 60h (1 us each) and key-state reads (20 us each) advance it; with a
    // standing clock it is the only clock there is.
    uint64_t machineMicros() const { return machineNanos_ / 1000; }
    void advanceMicros(uint64_t us) { machineNanos_ += us * 1000; }
    DateTime now() const;

    // Free space as DOS function 36h reports it: 512-byte sectors, the smallest power-of-two
    // cluster (1..64 sectors) whose count fits 16 bits, counts capped at 65535 clusters, so
    // that large disks top out near 2 GB.
    struct DiskFigures {
        uint16_t sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
    };
    static DiskFigures diskFigures(uint64_t totalBytes, uint64_t freeBytes);

    // --- Services (what pc98.h forwards to) ----------------------------------------------
    uint8_t peek(uint32_t address) const;
    void poke(uint32_t address, uint8_t value);
    uint16_t peekWord(uint32_t address) const;  // low byte first
    void pokeWord(uint32_t address, uint16_t value);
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
        int drawPage = 0;                 // port A6h bit 0
        int displayPage = 0;              // port A4h bit 0
        bool graphicsOn = true;           // INT 18h 40h/41h
        bool textOn = true;               // INT 18h 0Ch/0Dh
        bool mode68VerticalLine = false;  // port 68h 00h/01h: attribute bit 4 as vertical line
        bool cgDotAccess = false;         // port 68h 0Bh/0Ah
        uint8_t cgLow = 0, cgHigh = 0;    // ports A1h, A3h
        uint8_t cgRow = 0;                // port A5h
        uint8_t paletteIndex = 0;         // port A8h
        // 0xRGB, 4 bits a level; starts as the eight digital colours at two levels.
        std::array<uint16_t, 16> palette{0x000, 0x007, 0x700, 0x707, 0x070, 0x077, 0x770, 0x777,
                                         0x444, 0x00F, 0xF00, 0xF0F, 0x0F0, 0x0FF, 0xFF0, 0xFFF};
        uint8_t interruptMask = 0;  // port 02h
        bool interruptsEnabled = true;
        int penX = 0, penY = 0;  // ROM graphics pen
    } io;

  private:
    std::vector<uint8_t> memory_;                  // 1 MB, unbanked parts
    std::array<std::vector<uint8_t>, 2> pageBRG_;  // 96 KB each: planes B, R, G
    std::array<std::vector<uint8_t>, 2> pageI_;    // 32 KB each: plane I
    std::unique_ptr<CharacterGenerator> cg_;
    Host* host_ = nullptr;
    uint64_t displayGeneration_ = 0;
    uint64_t machineNanos_ = 0;  // machine time, ns
    uint32_t waitWrites_ = 0;    // writes to port 5Fh, for throttling Host::idle
    int keyStateReads_ = 0;
    KeyStrokes keys_;  // held keys and the strokes to come
    // DOS.
    std::map<char, std::filesystem::path> drives_;  // drive letter -> canonical host folder
    char currentDrive_ = 'C';
    DateTime clockStart_;
    bool clockRuns_ = false;
    std::chrono::steady_clock::time_point clockHostStart_;       // host time at setClock
    uint16_t dtaSegment_ = 0, dtaOffset_ = 0;                    // disk transfer area
    std::map<uint16_t, std::unique_ptr<OpenFile>> files_;        // DOS handle -> host file
    mutable std::map<std::string, ResolvedFile> resolvedFiles_;  // drive letter + name -> steps
    struct Search;
    std::unique_ptr<Search> search_;  // the find first/next in progress
    std::string consoleHeld_;         // console bytes held back: a split double-byte char, CR
    // The glyph of the CG code last read through port A9h: a glyph is read a row at a time,
    // so it is looked up once per code (glyph references stay valid, user codes included).
    uint16_t cgReadCode_ = 0;
    const std::array<uint16_t, 16>* cgReadGlyph_ = nullptr;

    void touchDisplay(uint32_t address);
    // BIOS key buffer at 0000:0502h (pointers 0524h/0526h, count 0528h).
    void resetKeyBuffer();
    void queueKeyWord(uint16_t word);  // dropped when the buffer is full
    bool takeKeyWord(uint16_t& word);
    int keyBufferCount() const;
    uint8_t readKeyGroup(int group);  // what INT 18h 04h reports
    void updateDriveList();
    // INT 21h groups, one file each.
    bool dosConsole(Regs& r);  // false: not a console, clock or process function
    bool dosFiles(Regs& r);    // false: not a drive or file function
    void consoleWrite(std::string_view shiftJis);
    // DOS names: 0 or the DOS error code. `resolve` finds the folder of the last component
    // and gives that component (Shift-JIS, unmatched); `resolveFile` finds an existing entry.
    uint16_t resolve(const std::string& name, std::filesystem::path& parent,
                     std::string& last) const;
    uint16_t resolveFile(const std::string& name, std::filesystem::path& path) const;
    void rememberResolved(const std::string& key, const std::string& name,
                          const std::filesystem::path& path) const;
    char driveOf(const std::string& name) const;
    uint16_t openHandle(const std::filesystem::path& path, int flags, bool canRead, bool canWrite,
                        uint16_t& handle);
    void readFile(Regs& r);
    void writeFile(Regs& r);
    void findFirst(Regs& r);
    void findNext(Regs& r);
    void exec(Regs& r);
    void writePsp();
};

// The machine the program runs on; pc98.h acts on it. Tests make their own.
Machine& current();
void setCurrent(Machine* machine);

}  // namespace pc98
