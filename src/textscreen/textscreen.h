// Text screen and keyboard: the shared types of the module.
#pragma once

#include <cstdint>

#include "pc98/pc98.h"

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

// The keys the program reads, at their places in the machine's key matrix: a key's group
// and its bit's mask are what KeySense takes.
namespace keys = pc98::keys;
