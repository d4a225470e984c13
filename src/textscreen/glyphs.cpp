// The program's user-defined characters in the character generator, and the palette.
#include "textscreen/glyphs.h"

#include <array>
#include <cstring>

#include "pc98/pc98.h"
#include "textscreen/glyphdata.h"
#include "textscreen/textscreen.h"

namespace {

// Conventional memory of the program's own for the pattern services: the scratch buffer
// the machine's pattern is read into, and the record being defined.
constexpr uint16_t kBufferSegment = pc98::map::kGlyphBufferSegment;
constexpr uint16_t kScratchOffset = 0x0100;
constexpr uint16_t kRecordOffset = 0x0124;

constexpr int kRetracePolls = 70000;  // 1 us a read: several frames of the display

// The glyph table as loading leaves it: it swaps the table's patterns with the machine's.
// Copied at its first use rather than at the process's start: a report or --version never
// reads it.
std::array<uint8_t, kGlyphTableBytes> gTable{};
bool gBuilt = false;

std::array<uint8_t, kGlyphTableBytes>& Table() {
    if (!gBuilt) {
        gTable = kGlyphTable;
        gBuilt = true;
    }
    return gTable;
}
int16_t gLoaded = 0;

// The code word of a record of the glyph table; 0000h ends the table.
uint16_t RecordCode(const uint8_t* record) {
    return uint16_t(record[0] | record[1] << 8);
}  // 1 while the character generator holds the program's patterns

void CharacterGeneratorDots(bool on) {
    pc98::Regs r;
    r.ax = on ? 0x1B01 : 0x1B00;
    pc98::int18(r);
}

// A pattern service of the display BIOS (14h read, 1Ah define) on the buffer at `offset`.
void PatternService(uint8_t function, uint16_t code, uint16_t offset) {
    pc98::Regs r;
    r.setAh(function);
    r.dx = code;
    r.bx = kBufferSegment;
    r.cx = offset;
    pc98::int18(r);
}

void ReadPattern(uint16_t code, uint16_t offset) {
    PatternService(0x14, code, offset);
}
void DefinePattern(uint16_t code, uint16_t offset) {
    PatternService(0x1A, code, offset);
}

uint32_t Buffer(uint16_t offset) {
    return pc98::linear(kBufferSegment, offset);
}

// The standard colours 0..15 and the further shades 16..30.
constexpr uint16_t kColours[31] = {0x000, 0x00F, 0xF00, 0xF0F, 0x0F0, 0x0FF, 0xFF0, 0xFFF,
                                   0x666, 0x008, 0x800, 0x808, 0x080, 0x088, 0x880, 0x888,
                                   0x444, 0x338, 0x833, 0x838, 0x383, 0x388, 0x883, 0x999,
                                   0x005, 0x500, 0x505, 0x050, 0x055, 0x550, 0x555};

// Colour numbers 100..174: 100 + 25 * b + 5 * r + g, red and green in the levels 0, 4, 8,
// 12, 15 and blue in 0, 8, 15.
constexpr std::array<uint16_t, 75> kShades = [] {
    constexpr int kLevels[5] = {0, 4, 8, 12, 15}, kBlue[3] = {0, 8, 15};
    std::array<uint16_t, 75> shades{};
    for (int b = 0; b < 3; ++b)
        for (int r = 0; r < 5; ++r)
            for (int g = 0; g < 5; ++g)
                shades[size_t(25 * b + 5 * r + g)] =
                    uint16_t(kLevels[r] << 8 | kLevels[g] << 4 | kBlue[b]);
    return shades;
}();

int StepToward(int level, int target) {
    return level + (target > level) - (target < level);
}

// Moves every 4-bit level of `current` one unit toward `target`.
uint16_t FadeStep(uint16_t current, uint16_t target) {
    uint16_t next = 0;
    for (int shift : {8, 4, 0})
        next |= uint16_t(StepToward((current >> shift) & 15, (target >> shift) & 15) << shift);
    return next;
}

// The levels of the palette entry selected by port A8h.
void WriteLevels(uint16_t rgb) {
    pc98::out(pc98::map::kPortPaletteRed, uint8_t((rgb >> 8) & 15));
    pc98::out(pc98::map::kPortPaletteGreen, uint8_t((rgb >> 4) & 15));
    pc98::out(pc98::map::kPortPaletteBlue, uint8_t(rgb & 15));
}

// A fill pattern: 8 rows of 8 dots, repeated down the area.
constexpr uint8_t kPatterns[8][8] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},  // horizontal lines
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},  // vertical lines
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // checker
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // rising diagonal
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // falling diagonal
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // grid
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // sparse dots
};

}  // namespace

bool WaitVerticalRetrace() {
    for (int i = 0; i < kRetracePolls; ++i)
        if (pc98::in(pc98::map::kPortDisplayStatus)&pc98::map::kStatusRetrace) return true;
    return false;
}

void LoadUserGlyphs(int16_t mode) {
    WaitVerticalRetrace();
    CharacterGeneratorDots(true);
    if (mode == 2) {
        for (int i = 0; i < kGlyphRecordBytes; ++i) pc98::poke(Buffer(kRecordOffset) + i, 0xFF);
        for (const uint8_t* record = kGlyphTable.data(); RecordCode(record) != 0;
             record += kGlyphRecordBytes)
            DefinePattern(RecordCode(record), kRecordOffset);
    } else if ((mode == 0 || mode == 1) && mode != gLoaded) {
        gLoaded = mode;
        for (uint8_t* record = Table().data(); RecordCode(record) != 0;
             record += kGlyphRecordBytes) {
            const uint16_t code = RecordCode(record);
            ReadPattern(code, kScratchOffset);
            pc98::pokeWord(Buffer(kScratchOffset), code);
            pc98::copyToMachine(Buffer(kRecordOffset), record, kGlyphRecordBytes);
            DefinePattern(code, kRecordOffset);
            pc98::copyFromMachine(record, Buffer(kScratchOffset), kGlyphRecordBytes);
        }
    }
    CharacterGeneratorDots(false);
}

int16_t UserGlyphsLoaded() {
    return gLoaded;
}

void ResetUserGlyphs() {
    gBuilt = false;
    gLoaded = 0;
}

int16_t SetPalette(int16_t entry, int16_t value) {
    int number = entry;
    uint16_t target = uint16_t(value);
    if (entry >= 100) {
        number = entry - 100;
    } else if (value >= 0 && value <= 30) {
        target = kColours[value];
    } else if (value >= 100 && value <= 174) {
        target = kShades[size_t(value - 100)];
    } else {
        target = 0;  // outside both tables: black
    }
    FadePalette(int16_t(number), int16_t(target), int16_t(target));
    return int16_t(target);
}

const uint8_t* GlyphTable() {
    return Table().data();
}
int GlyphCount() {
    return kGlyphDrawingCount;
}

void SetGraphicsMode(int16_t lines) {
    if (lines == 400) {
        pc98::Regs r;
        r.ax = 0x4200;
        r.cx = 0xC000;  // 640 x 400, colour
        pc98::int18(r);
        return;
    }
    // Any other count: the 200-line mode, every other display line left dark, through the
    // mode flip-flop.
    pc98::out(pc98::map::kPortModeFlipFlop, pc98::map::kMode200Lines);
}

void ShowGraphicsPage(int16_t page) {
    pc98::out(pc98::map::kPortDisplayPage, uint8_t(page & 1));
    pc98::Regs r;
    r.ax = 0x4000;
    pc98::int18(r);
}

std::string FillPattern(int16_t pattern, int16_t rows) {
    std::string s;
    const uint8_t* p = kPatterns[pattern & 7];
    for (int r = 0; r < rows; ++r) s.append(4, char(p[r % 8]));
    return s;
}

int16_t SwapColourBits(int16_t colour) {
    return int16_t((colour & ~6) | (colour & 2) << 1 | (colour & 4) >> 1);
}

void FadeIn() {
    for (int step = 1; step <= 15; ++step) {
        WaitVerticalRetrace();
        for (int e = 0; e < 16; ++e) {
            uint16_t target = kColours[e], rgb = 0;
            for (int i = 0; i < step; ++i) rgb = FadeStep(rgb, target);
            pc98::out(pc98::map::kPortPaletteIndex, uint8_t(e));
            WriteLevels(rgb);
        }
    }
}

void FadePalette(int16_t entry, int16_t from, int16_t to) {
    pc98::out(pc98::map::kPortPaletteIndex, uint8_t(entry));
    uint16_t current = uint16_t(from), target = uint16_t(to);
    for (int i = 0; i < 16; ++i) {
        current = FadeStep(current, target);
        WriteLevels(current);
    }
}
