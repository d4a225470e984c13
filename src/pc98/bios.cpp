// The keyboard and display BIOS (INT 18h).
#include "pc98/cg.h"
#include "pc98/machine.h"

namespace pc98 {

namespace {

constexpr uint64_t kKeyStateNanos = 20000;    // one key-state read of the BIOS
constexpr uint32_t kPatternRecordBytes = 34;  // a 16 x 16 pattern's record, its size word first

// The CG code of a JIS code (rows 21h..7Eh as row - 20h); ANK codes 00xxh stay.
uint16_t cgCodeOfJis(uint16_t jis) {
    return jis >= 0x2100 ? uint16_t(jis - 0x2000) : jis;
}

}  // namespace

// The keyboard functions of INT 18h; the others are the display's.
void Machine::int18(Regs& r) {
    switch (r.ah()) {
        case 0x03:
            keyboard_.resetBuffer();
            break;
        case 0x04:
            keyboard_.countStateRead();
            if (host_) host_->keyStateRead(*this, r.al());
            clock_.advanceNanos(kKeyStateNanos);
            r.setAh(keyboard_.readGroup(r.al()));
            break;
        default:
            display_.int18(r);
            break;
    }
}

// Pattern records of functions 14h and 1Ah: a size word (bytes across in the high byte,
// 8-dot rows in the low byte), then the rows, each left byte then right byte. 8 x 16 glyphs
// (ANK and the half-width rows) read as 0102h and 16 bytes, 16 x 16 glyphs as 0202h and 32.
void Display::int18(Regs& r) {
    switch (r.ah()) {
        case 0x0C:
            io.textOn = true;
            changed();
            break;
        case 0x0D:
            io.textOn = false;
            changed();
            break;
        case 0x14: {
            uint16_t code = cgCodeOfJis(r.dx);
            CharacterGenerator::Glyph g = cg_->glyph(code);
            bool half = cg_->isHalfWidth(code);
            uint8_t record[kPatternRecordBytes];
            record[0] = 0x02;
            record[1] = half ? 0x01 : 0x02;
            for (int row = 0; row < 16; ++row) {
                if (half) {
                    record[2 + row] = uint8_t(g[row] >> 8);
                } else {
                    record[2 + 2 * row] = uint8_t(g[row] >> 8);
                    record[3 + 2 * row] = uint8_t(g[row] & 0xFF);
                }
            }
            memory_.copyIn(linear(r.bx, r.cx), record, half ? 18 : kPatternRecordBytes);
            break;
        }
        case 0x1A: {
            if (!cg_->isUserCode(r.dx)) break;
            uint8_t rows[32];
            memory_.copyOut(rows, linear(r.bx, r.cx) + 2, sizeof rows);
            CharacterGenerator::Glyph g{};
            for (int row = 0; row < 16; ++row)
                g[row] = uint16_t(rows[2 * row] << 8 | rows[2 * row + 1]);
            cg_->define(r.dx, g);
            changed();
            break;
        }
        case 0x1B:
            io.cgDotAccess = r.al() & 1;
            break;
        case 0x40:
            io.graphicsOn = true;
            changed();
            break;
        case 0x41:
            io.graphicsOn = false;
            changed();
            break;
        default:
            break;  // 0Ah text mode, 42h graphics mode: the machine has only these
    }
}

}  // namespace pc98
