// The display's I/O ports: display pages, palette, mode flip-flop, character generator and
// display status; and the display's construction and reset.
#include "pc98/display.h"

#include "pc98/cg.h"

namespace pc98 {

namespace {

// The display runs at 56.4 Hz: 440 lines a frame, of which the last 40 are the vertical
// retrace (display status port 60h, bit 5).
constexpr uint64_t kFrameNanos = 17730496;  // 1e9 / 56.4
constexpr uint64_t kRetraceNanos = kFrameNanos * 40 / 440;

// The CG code latched by ports A1h (cell) and A3h (JIS row - 20h).
uint16_t cgCode(const Display::IO& io) {
    return uint16_t(io.cgHigh << 8 | io.cgLow);
}

// Port A5h: the row is bits 0..3, bit 5 set selects the left half of a 16-dot glyph.
bool cgLeftHalf(const Display::IO& io) {
    return io.cgRow & map::kCgRowLeftHalf;
}

// Ports AAh, ACh, AEh: one 4-bit level (green, red, blue) of the entry named by port A8h.
void setPaletteLevel(Display::IO& io, int shift, uint8_t level) {
    uint16_t& rgb = io.palette[io.paletteIndex];
    rgb = uint16_t((rgb & ~(15 << shift)) | (level & 15) << shift);
}

}  // namespace

Display::Display(Memory* memory) : memory_(*memory), cg_(std::make_unique<CharacterGenerator>()) {}

Display::~Display() = default;

// The generation moves on rather than back, so that a frontend redraws the fresh screen.
void Display::reset() {
    io = {};
    *cg_ = CharacterGenerator();
    cgReadCode_ = 0;
    cgReadGlyph_ = nullptr;
    changed();
}

// Each frame begins with its retrace, and machine time 0 with a frame: a program's first
// wait for the retrace (ZUVEL's, before it loads its characters) ends at its first read,
// where one through a frame's display would take 16,000 reads of a start's time.
uint8_t Display::status(uint64_t nanos) {
    bool retrace = nanos % kFrameNanos < kRetraceNanos;
    return map::kStatusFifoEmpty | (retrace ? map::kStatusRetrace : 0);
}

uint8_t Display::in(uint16_t port) {
    switch (port) {
        case map::kPortPaletteIndex:
            return io.paletteIndex;
        case map::kPortPaletteGreen:
            return (io.palette[io.paletteIndex] >> 4) & 15;
        case map::kPortPaletteRed:
            return (io.palette[io.paletteIndex] >> 8) & 15;
        case map::kPortPaletteBlue:
            return io.palette[io.paletteIndex] & 15;
        case map::kPortCgDots: {
            const uint16_t code = cgCode(io);
            if (!cgReadGlyph_ || code != cgReadCode_) {
                cgReadGlyph_ = &cg_->glyph(code);
                cgReadCode_ = code;
            }
            uint16_t dots = (*cgReadGlyph_)[io.cgRow & 15];
            return cgLeftHalf(io) ? dots >> 8 : dots & 0xFF;
        }
        default:
            return 0xFF;
    }
}

void Display::out(uint16_t port, uint8_t value) {
    switch (port) {
        case map::kPortModeFlipFlop:
            // Mode flip-flop: bits 1..7 name the flip-flop, bit 0 is its new value.
            switch (value) {
                case map::kModeVerticalLine:
                    io.mode68VerticalLine = true;
                    break;
                case map::kModeSimpleGraphic:
                    io.mode68VerticalLine = false;
                    break;
                case map::kModeCgCodeAccess:
                    io.cgDotAccess = false;
                    break;
                case map::kModeCgDotAccess:
                    io.cgDotAccess = true;
                    break;
                default:
                    break;
            }
            changed();
            break;
        case map::kPortCgCodeLow:
            io.cgLow = value;
            break;
        case map::kPortCgCodeHigh:
            io.cgHigh = value;
            break;
        case map::kPortCgRow:
            io.cgRow = value;
            break;
        case map::kPortCgDots: {
            // Dots written into a user-definable glyph; the font's own glyphs are read-only.
            uint16_t code = cgCode(io);
            uint16_t jis = uint16_t(((io.cgHigh & 0x7F) + 0x20) << 8 | io.cgLow);
            if (!cg_->isUserCode(jis)) break;
            CharacterGenerator::Glyph g = cg_->glyph(code);
            uint16_t& row = g[io.cgRow & 15];
            row = cgLeftHalf(io) ? uint16_t((row & 0x00FF) | value << 8)
                                 : uint16_t((row & 0xFF00) | value);
            cg_->define(jis, g);
            changed();
            break;
        }
        case map::kPortDisplayPage:
            io.displayPage = value & 1;
            changed();
            break;
        case map::kPortDrawPage:
            io.drawPage = value & 1;
            break;
        case map::kPortPaletteIndex:
            io.paletteIndex = value & 15;
            break;
        case map::kPortPaletteGreen:
            setPaletteLevel(io, 4, value);
            changed();
            break;
        case map::kPortPaletteRed:
            setPaletteLevel(io, 8, value);
            changed();
            break;
        case map::kPortPaletteBlue:
            setPaletteLevel(io, 0, value);
            changed();
            break;
        default:
            break;
    }
}

}  // namespace pc98
