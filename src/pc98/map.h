// The machine's map: every address, segment, work-area byte, I/O port and port value that
// the program, the machine or its host side uses, named here once, and the text screen's
// geometry. Linear addresses (segment * 16 + offset) are
// uint32_t, segments uint16_t.
#pragma once

#include <cstdint>

namespace pc98::map {

constexpr uint32_t kMemoryBytes = 0x100000;  // 1 MB; addresses wrap at its end

// --- The BIOS work area -------------------------------------------------------------------
// The keyboard's flag byte; bit 5 is the one the program sets and clears for itself.
constexpr uint32_t kKeyboardFlags = 0x0500;
// The machine's flags; bit 3 set on a high-resolution machine.
constexpr uint32_t kMachineFlags = 0x0501;
// The key buffer: 16 key words, a head and a tail pointer that hold the offsets
// 0502h..0520h of the next word to take and to fill, and a count byte. The program empties
// and fills it itself, so the machine keeps no copy of its own.
constexpr uint32_t kKeyBuffer = 0x0502, kKeyBufferLast = 0x0520;
constexpr int kKeyBufferWords = 16;
constexpr uint32_t kKeyBufferHead = 0x0524, kKeyBufferTail = 0x0526, kKeyBufferCount = 0x0528;
static_assert(kKeyBufferLast == kKeyBuffer + 2 * (kKeyBufferWords - 1));
// The drive list at 0060:006Ch: one device byte a drive from A: (80h, 81h, ... a hard
// disk, 0 none). The program learns from it which drives exist before asking DOS.
constexpr uint32_t kDriveList = 0x066C;
constexpr int kDriveListBytes = 16;

// --- DOS, below the program -----------------------------------------------------------------
constexpr uint16_t kEnvironmentSegment = 0x0F00;  // "COMSPEC=...", the block's end 00h 00h
constexpr uint16_t kPspSegment = 0x1000;          // the program's PSP
constexpr uint16_t kPspEnvironment = 0x2C;        // word: the environment's segment
constexpr uint16_t kPspTail = 0x80;               // command tail: length byte, bytes, CR

// --- The program's own memory, 2000:0000 to 9FFF:FFFF ---------------------------------------
// Buffers the program hands to the BIOS and DOS: glyph patterns, the command interpreter's
// name, tail and parameter block, and the DOS names, transfer areas and console texts.
constexpr uint16_t kGlyphBufferSegment = 0x2000;
constexpr uint16_t kExecSegment = 0x2100;
constexpr uint16_t kDosWorkSegment = 0x2E00;

// --- Video memory ---------------------------------------------------------------------------
// Text: a code word and an attribute word a cell, 80 x 25 cells; each plane has 4 KB more
// (A1000h, A3000h) that the screen does not show.
constexpr uint32_t kTextCodes = 0xA0000, kTextAttributes = 0xA2000;
constexpr uint32_t kTextPlaneBytes = 0x1000, kTextMemoryEnd = 0xA4000;
// Graphics planes B, R, G, I, 32 KB windows each, of the drawing page port A6h banks in.
// B, R and G lie one after the other, so the 64 KB from A8000h run from plane B straight
// into plane R; plane I lies apart.
constexpr uint32_t kPlaneB = 0xA8000, kPlaneR = 0xB0000, kPlaneG = 0xB8000, kPlaneI = 0xE0000;
constexpr uint32_t kPlaneBytes = 0x8000;
constexpr uint32_t kPlanesBrgEnd = 0xC0000, kPlaneIEnd = 0xE8000;
static_assert(kPlaneR == kPlaneB + kPlaneBytes && kPlaneG == kPlaneR + kPlaneBytes &&
              kPlanesBrgEnd == kPlaneG + kPlaneBytes && kPlaneIEnd == kPlaneI + kPlaneBytes);

constexpr uint16_t segmentOf(uint32_t linear) {
    return uint16_t(linear >> 4);
}
constexpr uint16_t kTextCodeSegment = segmentOf(kTextCodes);
constexpr uint16_t kTextAttributeSegment = segmentOf(kTextAttributes);
constexpr uint16_t kPlaneBSegment = segmentOf(kPlaneB), kPlaneRSegment = segmentOf(kPlaneR),
                   kPlaneGSegment = segmentOf(kPlaneG), kPlaneISegment = segmentOf(kPlaneI);

// --- The text screen ------------------------------------------------------------------------
constexpr int kTextColumns = 80, kTextRows = 25;
constexpr int kTextCells = kTextColumns * kTextRows;
constexpr int kTextRowBytes = 2 * kTextColumns;  // a code (or attribute) word a cell
constexpr int kTextBytes = 2 * kTextCells;       // used of each text plane
constexpr int kCellWidth = 8, kCellHeight = 16;  // dots of a half-width cell
// The graphics screen: 640 x 400 dots, 80 bytes a dot row in each plane.
constexpr int kScreenWidth = kTextColumns * kCellWidth, kScreenHeight = kTextRows * kCellHeight;
constexpr int kPlaneRowBytes = kScreenWidth / 8;
constexpr uint32_t kShownPlaneBytes = uint32_t(kPlaneRowBytes * kScreenHeight);  // of each plane

// --- I/O ports ------------------------------------------------------------------------------
// Which part of the machine answers each is the decode table in machine.cpp; a port not
// named there reads FFh and takes writes.
constexpr uint16_t kPortInterruptMask = 0x02;  // master interrupt controller: the mask
constexpr uint8_t kKeyboardInterrupt = 0x02;   // its bit of the keyboard (IR1)
constexpr uint16_t kPortKeyboardData = 0x41;   // commands to the keyboard (taken)
constexpr uint16_t kPortWait = 0x5F;           // a write waits about 0.6 us
// The text display controller: status (read; bit 5 the vertical retrace), a command's
// parameters (written to the same port) and its commands; then the retrace interrupt's
// reset (64h) and the smooth scroll: dot lines of offset (76h), the area's first row
// counted from 20h (78h) and its rows (7Ah). Writes are taken; nothing scrolls.
constexpr uint16_t kPortDisplayStatus = 0x60, kPortTextParameter = 0x60;
constexpr uint16_t kPortTextCommand = 0x62, kPortRetraceReset = 0x64;
constexpr uint16_t kPortScrollOffset = 0x76, kPortScrollStart = 0x78, kPortScrollRows = 0x7A;
constexpr uint8_t kStatusFifoEmpty = 0x04, kStatusRetrace = 0x20;
constexpr uint8_t kTextCommandScroll = 0x70;  // four parameters follow
// Mode flip-flops: bits 1..7 of a write name the flip-flop, bit 0 is its new value.
constexpr uint16_t kPortModeFlipFlop = 0x68, kPortModeFlipFlop2 = 0x6A;
constexpr uint8_t kModeVerticalLine = 0x00;   // attribute bit 4 shows as a vertical line
constexpr uint8_t kModeSimpleGraphic = 0x01;  // ... as the simple graphic (the reset state)
constexpr uint8_t kMode200Lines = 0x08;       // every other display line dark (taken)
constexpr uint8_t kModeCgCodeAccess = 0x0A, kModeCgDotAccess = 0x0B;
constexpr uint8_t kMode2Colours16 = 0x01;  // port 6Ah: the 16-colour palette (taken)
// The character generator: the code latched by its low byte (A1h) and its JIS row - 20h
// (A3h), the dot row (A5h; bits 0..3, bit 5 set: the left half of a 16-dot glyph), and the
// row's dot byte (A9h).
constexpr uint16_t kPortCgCodeLow = 0xA1, kPortCgCodeHigh = 0xA3, kPortCgRow = 0xA5,
                   kPortCgDots = 0xA9;
constexpr uint8_t kCgRowLeftHalf = 0x20;
// Graphics pages: the one shown (A4h) and the one drawn on, banked in at A8000h (A6h).
constexpr uint16_t kPortDisplayPage = 0xA4, kPortDrawPage = 0xA6;
// The palette: the entry (A8h), then its green, red and blue levels, 4 bits each.
constexpr uint16_t kPortPaletteIndex = 0xA8, kPortPaletteGreen = 0xAA, kPortPaletteRed = 0xAC,
                   kPortPaletteBlue = 0xAE;

}  // namespace pc98::map
