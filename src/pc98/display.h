// The display hardware: its I/O ports (pages, palette, mode flip-flop, character generator),
// the display functions of the BIOS and the ROM graphics services.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "pc98/pc98.h"

namespace pc98 {

class CharacterGenerator;
class Memory;

class Display {
  public:
    // The memory is built after the display (it asks the display for its pages), so it
    // comes by address.
    explicit Display(Memory* memory);
    ~Display();
    void reset();  // the I/O state and the user-definable codes as after power-on

    // The I/O state of the display hardware.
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
        int penX = 0, penY = 0;  // ROM graphics pen
    } io;

    CharacterGenerator& cg() { return *cg_; }
    uint16_t paletteRgb(int entry) const { return io.palette[entry & 15]; }  // 0xRGB
    // Changes whenever anything that is shown may have changed (memory under the screen,
    // palette, display ports); a frontend redraws only when it moved.
    uint64_t generation() const { return generation_; }
    void changed() { ++generation_; }

    // The display's ports (pages, palette, mode flip-flop, character generator) as the
    // machine's decode table hands them over; others read as FFh and take writes.
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);
    // Port 60h at machine time `nanos`: the vertical retrace is bit 5.
    static uint8_t status(uint64_t nanos);
    // The display functions of INT 18h (text and graphics on/off, CG patterns); the mode
    // settings and functions of no display are taken and change nothing.
    void int18(Regs& r);

    void graphicsPoint(int x, int y, int colour);
    void graphicsLine(int x1, int y1, int x2, int y2, int colour);
    void graphicsLineTo(int x, int y, int colour);
    void graphicsBox(int x1, int y1, int x2, int y2, int colour);

  private:
    Memory& memory_;
    std::unique_ptr<CharacterGenerator> cg_;
    uint64_t generation_ = 0;
    // The glyph of the CG code last read through port A9h: a glyph is read a row at a time,
    // so it is looked up once per code (glyph references stay valid, user codes included).
    uint16_t cgReadCode_ = 0;
    const std::array<uint16_t, 16>* cgReadGlyph_ = nullptr;
};

}  // namespace pc98
