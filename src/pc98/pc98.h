// The machine as the program sees it: real-mode memory, I/O ports, the BIOS and MS-DOS
// services, and the ROM graphics services. This is the whole of what the program may reach;
// it never sees the host.
//
// Conventions (as on a PC-9801 under MS-DOS):
// - Memory is addressed by linear address, segment * 16 + offset, within 1 MB; where the
//   text, the graphics planes (banked in two pages by port A6h), the BIOS work area and
//   DOS's blocks lie is the machine's map, pc98/map.h.
// - Conventional memory from 2000:0000 to 9FFF:FFFF is the program's own: it keeps there
//   the buffers it hands to the BIOS and DOS services (names, disk transfer area, patterns).
// - Services take a register block; buffers are named by segment:offset in Regs.
// - Ending the program (INT 21h function 4Ch) throws pc98::ProgramEnd, which only the
//   launcher (or a test) catches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc98/map.h"

namespace pc98 {

// Register block of a software interrupt. The 8-bit halves are reached through the helpers.
struct Regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0;
    bool carry = false;  // set by DOS on failure; then ax holds the error code

    uint8_t ah() const { return ax >> 8; }
    uint8_t al() const { return ax & 0xFF; }
    uint8_t bh() const { return bx >> 8; }
    uint8_t bl() const { return bx & 0xFF; }
    uint8_t ch() const { return cx >> 8; }
    uint8_t cl() const { return cx & 0xFF; }
    uint8_t dh() const { return dx >> 8; }
    uint8_t dl() const { return dx & 0xFF; }
    void setAh(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
    void setAl(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
    void setBh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
    void setBl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
    void setCh(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
    void setCl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
    void setDh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }
    void setDl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
};

// Thrown by the DOS "end program" service (function 4Ch); status is AL.
struct ProgramEnd {
    int status;
};

constexpr uint32_t linear(uint16_t segment, uint16_t offset) {
    return (uint32_t(segment) * 16 + offset) & 0xFFFFF;
}

// --- Memory -------------------------------------------------------------------------------
uint8_t peek(uint32_t address);
void poke(uint32_t address, uint8_t value);
uint16_t peekWord(uint32_t address);  // low byte first
void pokeWord(uint32_t address, uint16_t value);
// A far pointer: the host view of `length` bytes from `address` under the current page
// banking, when they lie in one contiguous stretch of machine memory (the 96 KB of planes
// B, R, G of one page are one stretch); nullptr otherwise. Valid until the next write to
// port A6h. Writes through it reach the screen like pokes.
uint8_t* farPointer(uint32_t address, uint32_t length);
void copyToMachine(uint32_t address, const void* data, uint32_t length);
void copyFromMachine(void* data, uint32_t address, uint32_t length);

// --- I/O ports ----------------------------------------------------------------------------
// 02h interrupt mask; 5Fh wait (about 0.6 us a write); 60h display status (bit 5 vertical
// retrace); 62h, 64h, 76h, 78h, 7Ah text display controller (accepted); 68h mode flip-flop
// (00h vertical line for attribute bit 4, 0Bh/0Ah CG dot access on/off); A1h, A3h CG code
// low/high, A5h CG row (bit 5 set: left half), A9h CG dot byte; A4h display page, A6h drawing
// page; A8h palette number, AAh green, ACh red, AEh blue (4 bits each).
uint8_t in(uint16_t port);
void out(uint16_t port, uint8_t value);
void disableInterrupts();  // CLI; our machine has no interrupts, but the program says so
void enableInterrupts();   // STI

// --- BIOS and DOS -------------------------------------------------------------------------
// INT 18h (keyboard and display BIOS):
//   AH=03h keyboard init (empties the key buffer); AH=04h AL=group -> AH = key state of
//   the group; AH=0Ah AL=0 text 80 x 25; AH=0Ch/0Dh text display on/off; AH=14h read pattern
//   DX=code into BX:CX (word 0 = size 0202h for 16 x 16, then 32 bytes: row r at 2r left,
//   2r+1 right; 0102h for 8 x 16 codes, ANK and the half-width rows, then 16 bytes, one a
//   row); AH=1Ah define pattern DX=code (7620h..767Eh,
//   7721h..777Eh) from BX:CX (word 0 ignored, then 32 bytes as for 14h); AH=1Bh AL=0 CG code
//   access, AL=1 CG dot access; AH=40h graphics display on, AH=41h off; AH=42h CH=C0h
//   640 x 400 colour graphics, 16 colours.
void int18(Regs& r);
// INT 1Bh (disk BIOS): AH=04h sense, AL=device byte -> AH = status (hard disks of the drive
// list: 00h; any other device 60h not ready, with carry).
void int1b(Regs& r);
// INT 21h (MS-DOS): 02h char out; 07h/08h wait for a key stroke -> AL; 09h '$' text out;
// 0Bh key waiting -> AL FFh/00h; 0Dh disk reset; 19h current drive -> AL (0 = A);
// 1Ah set DTA DS:DX; 2Ah date -> CX year, DH month, DL day, AL weekday; 2Ch time -> CH, CL,
// DH, DL hundredths; 2Fh DTA -> ES:BX; 36h free space DL drive (0 current) -> AX sectors
// per cluster (FFFFh no drive), BX free clusters, CX bytes per sector, DX total clusters;
// 3Ch create (CX attr, DS:DX name); 3Dh open (AL access 0/1/2) -> AX handle; 3Eh close
// BX; 3Fh read BX, CX, DS:DX -> AX; 40h write (BX 1 and 2 are the console); 42h seek
// AL method, BX, CX:DX -> DX:AX; 4Bh AL=0 exec DS:DX program, ES:BX parameter block
// (word 0 environment, dword 2 command tail); 4Ch end program AL status; 4Eh find first
// CX attributes DS:DX name into the DTA (15h attribute, 16h time, 18h date, 1Ah size,
// 1Eh name), 4Fh find next; 62h PSP segment -> BX (tail at PSP:80h, its length byte
// first; environment segment at PSP:2Ch with COMSPEC).
// Failures set carry and an error code in AX (01h invalid function, 02h file not found,
// 03h path not found, 04h too many open files, 05h access denied, 06h invalid handle,
// 12h no more files, also when find first matches nothing).
// Our DOS's own ways:
// - 07h/08h give the character byte of the key word (0 for keys without one, such as HELP).
// - Names: "X:\DIR\NAME.EXT", "\" separating; there is no current directory, so every name
//   is taken from the root of its drive. ".." and "." are not found.
// - Handles 0..4 are the standard devices: 1 and 2 write to the console, 0, 3 and 4 take
//   writes and give nothing on reading. 20 handles in all. 3Ch ignores the attributes.
// - 42h: a position before the start of the file fails (01h); DX:AX stops at FFFFFFFFh.
// - 4Bh runs only the command interpreter (a name ending in COMMAND.COM) with "/C command":
//   the command goes to the host's shell; any other program is not found (02h).
void int21(Regs& r);
// Our DOS's own file watch, where the host watches files (else both do nothing): watchFile
// notes the state of the file `name` (Shift-JIS, as for 3Dh) now; fileChanged says whether
// its size, time or identity (another file put in its place, or none) has changed since the
// state last noted, and notes the change. The host looks at most about once a second, so
// asking on every poll costs nothing.
void watchFile(const std::string& name);
bool fileChanged();

// --- ROM graphics services ---------------------------------------------------------------
// On the drawing page, colours 0..7 (planes B, R, G; I untouched), clipped to 640 x 400.
// Both end points of a line and both corners of a box are drawn; the pen is left at the
// last point given.
void graphicsPoint(int x, int y, int colour);
void graphicsLine(int x1, int y1, int x2, int y2, int colour);
void graphicsLineTo(int x, int y, int colour);                 // from the pen
void graphicsBox(int x1, int y1, int x2, int y2, int colour);  // filled

// --- Graphic text ------------------------------------------------------------------------
// Tells the machine that the program drew `text` (Shift-JIS) into planes B, R and G of the
// drawing page, its glyph cells from plane byte offset `offset` (80 x dot row + byte column)
// on, a single-byte character `singleWidth` dots wide (4 narrow, 8 normal) and a double-byte
// one twice that, in colour 0..7; `litRows`: bit r set where glyph row r (dot row + r) got
// dots. The dots are the program's own to draw; this only lets a display that shows text as
// characters (the terminal's symbols) show the text as text while its dots stand unchanged.
void graphicTextDrawn(uint16_t offset, int singleWidth, uint16_t litRows, int colour,
                      std::string_view text);

// --- Text codec ---------------------------------------------------------------------------
// The machine's text is Shift-JIS (CP932 with the NEC rows). The program keeps its texts
// readable as UTF-8 in its source and converts each once with sjis().
std::string sjis(std::string_view utf8);
std::string utf8(std::string_view shiftJis);  // bytes that do not convert become U+FFFD

}  // namespace pc98
