// The machine's map: every address, segment and work-area byte that the program, the machine
// or its host side uses, named here once. Linear addresses (segment * 16 + offset) are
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

}  // namespace pc98::map
