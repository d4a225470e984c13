// Text screen and keyboard: the shared types of the module.
#pragma once

#include <cstdint>

// Decimal attribute code: colour 0..7, +10 reverse, +100 blink, +1000 underline, +2000
// vertical line, +4000 secret. 7000 and more (unsigned; so every negative value) leave the
// attribute bytes unchanged; -2 and -3 also change how the write position moves.
using AttributeCode = int16_t;
// The parts of an attribute code, added: one colour and what the cell does with it.
namespace attr {
constexpr AttributeCode kBlack = 0, kBlue = 1, kRed = 2, kMagenta = 3, kGreen = 4, kCyan = 5,
                        kYellow = 6, kWhite = 7;
constexpr AttributeCode kReverse = 10, kBlink = 100, kUnderline = 1000, kVerticalLine = 2000,
                        kSecret = 4000;
// Codes under which writes leave the attribute bytes as they are: the write position moves
// on after the text (kKeep), down one row in its column (kKeepNextRow), or not at all
// (kKeepInPlace).
constexpr AttributeCode kKeep = -1, kKeepNextRow = -2, kKeepInPlace = -3;
}  // namespace attr
// Which single-byte characters become the program's own glyphs: bits 0..2 digit style,
// 3..4 letter style, 5..6 kana style, 7 "-" as the filled triangle.
using GlyphStyle = uint8_t;

// Waits until the text display controller reports vertical retrace (port 60h bit 5). Gives
// up after about 70 ms of polling, so a display that never reports it cannot hang the
// program; returns whether the retrace came.
bool WaitVerticalRetrace();

// Key groups and bits of the keyboard (key number 8 * group + bit).
namespace keys {
constexpr int kGroupEsc = 0, kEsc = 0x01;
constexpr int kGroupReturn = 3, kReturn = 0x10;
constexpr int kGroupRoll = 6, kRollUp = 0x40, kRollDown = 0x80;
constexpr int kGroupCursor = 7, kIns = 0x01, kDel = 0x02, kUp = 0x04, kLeft = 0x08, kRight = 0x10,
              kDown = 0x20, kHomeClr = 0x40, kHelp = 0x80;
constexpr int kGroupShift = 14, kShift = 0x01, kCaps = 0x02, kKana = 0x04, kGrph = 0x08,
              kCtrl = 0x10;
}  // namespace keys
