// Text output straight into the text VRAM, one cell at a time.
//
// A cell at index i = 80 * row + column has its code word at A0000h + 2i (byte 0, byte 1)
// and its attribute byte at A2000h + 2i. The whole text memory (codes, attributes and the
// 4 KB above each) is reached through one far pointer.
#include "textscreen/output.h"

#include <cstring>

#include "pc98/pc98.h"
#include "textscreen/region.h"
#include "util/strings.h"

namespace {

constexpr uint32_t kTextMemory = pc98::map::kTextCodes;
constexpr uint32_t kTextMemoryBytes = pc98::map::kTextMemoryEnd - kTextMemory;
constexpr uint32_t kAttributePlane = pc98::map::kTextAttributes - kTextMemory;  // from the start
constexpr int kScreenBytes = pc98::map::kTextBytes;
constexpr int kRowBytes = pc98::map::kTextRowBytes;
constexpr uint8_t kWhite = 0xE1;        // white, shown
constexpr uint8_t kControlAttr = 0xC1;  // yellow, shown: the colour of control bytes
constexpr uint16_t kLeavesAttributes = 7000;

// The output state.
int16_t gColumn = 0;                  // write column
int16_t gRow = 0;                     // write row
AttributeCode gCode = attr::kWhite;   // print attribute code
int16_t gPadWidth = 0;                // cells to fill up to in the next write only
GlyphStyle gStyle = 0;                // which single bytes become own glyphs
bool gSubstitute = true;              // substitution switch (off for PrintPlain)
int gBottomLimit = kScreenBytes - 1;  // last byte offset of the output area

uint8_t* TextMemory() {
    return pc98::farPointer(kTextMemory, kTextMemoryBytes);
}

bool LeavesAttributes(AttributeCode code) {
    return uint16_t(code) >= kLeavesAttributes;
}

// Writes one cell's code word and, when `attr` is not negative, its attribute byte, the
// latter only when it differs. Cells outside the 25 rows are dropped.
void PutCell(uint8_t* text, int offset, uint8_t byte0, uint8_t byte1, int attr) {
    if (offset < 0 || offset >= kScreenBytes) return;
    text[offset] = byte0;
    text[offset + 1] = byte1;
    if (attr >= 0 && text[kAttributePlane + offset] != attr)
        text[kAttributePlane + offset] = uint8_t(attr);
}

// The cell of a substituted single byte, or false when the byte stays as it is.
bool Substitute(uint8_t b, uint8_t& byte0, uint8_t& byte1) {
    int digits = gStyle & 7, letters = (gStyle >> 3) & 3;
    if (b < 0x20) return false;
    if (b == 0x20) {
        byte0 = 0x56, byte1 = 0x20;
    } else if (b == '-') {
        if (gStyle & 0x80) {
            byte0 = 0x56, byte1 = 0x7E;
        } else if (digits == 3) {
            byte0 = 0x57, byte1 = '-';
        } else {
            return false;
        }
    } else if (b >= '0' && b <= '9') {
        if (digits == 0) return false;
        if (digits == 1) {
            byte0 = 0x09, byte1 = b;
        } else if (digits == 2) {
            byte0 = 0x57, byte1 = b;
        } else {
            byte0 = 0x56, byte1 = uint8_t(0x60 + 10 * (digits - 3) + (b - '0'));
        }
    } else if (b < 0x80) {
        if (letters == 0) return false;
        if (letters == 1) {
            byte0 = 0x09, byte1 = b;
        } else if (letters == 2) {
            byte0 = 0x57, byte1 = b;
        } else {
            byte0 = 0x56, byte1 = uint8_t(b + 0x30);
        }
    } else {
        if ((gStyle & 0x60) == 0) return false;
        byte0 = 0x0A, byte1 = uint8_t(b - 0x80);
    }
    return true;
}

// The substituted cells of the printable ASCII bytes 20h..7Fh, per style, worked out on the
// style's first use: the tally's progress and the figures write thousands of digits, and the
// styles alternate between neighbouring writes. byte1 0 marks a byte that stays as it is.
struct AsciiCells {
    bool ready = false;
    uint8_t cells[96][2] = {};
};
AsciiCells gAsciiCells[256];

const AsciiCells& AsciiCellsOf(GlyphStyle style) {
    AsciiCells& table = gAsciiCells[style];
    if (!table.ready) {
        for (int b = 0x20; b < 0x80; ++b) {
            uint8_t* cell = table.cells[b - 0x20];
            if (!Substitute(uint8_t(b), cell[0], cell[1])) cell[0] = uint8_t(b), cell[1] = 0;
        }
        table.ready = true;
    }
    return table;
}

// Whether the characters of a JIS row (less 20h, as in a cell's byte 0) take one cell: the
// half-width rows 29h..2Bh.
bool OneCellRow(uint8_t row) {
    return row >= 0x09 && row <= 0x0B;
}

// The character a one-cell glyph of the program's own stands for, or 0 when the cell holds
// none.
char OwnGlyphChar(uint8_t b0, uint8_t b1) {
    if (b0 == 0x56 && b1 == 0x20) return ' ';
    if (b0 == 0x56 && b1 >= 0x60 && b1 <= 0x7D) return char('0' + (b1 - 0x60) % 10);
    if (b0 == 0x56 && b1 == 0x7E) return '-';
    if (b0 == 0x57 && b1 >= 0x21 && b1 <= 0x7E) return char(b1);
    return 0;
}

bool AllSingle(const std::string& s) {
    uint8_t high = 0;
    for (char c : s) high |= uint8_t(c);
    return high < 0x80;
}

void Write(const std::string& s, bool substitute) {
    uint8_t* text = TextMemory();
    int offset = 2 * (80 * gRow + gColumn);
    int attr = LeavesAttributes(gCode) ? -1 : AttributeByte(gCode);
    bool glyphs = substitute && gSubstitute && gStyle != 0;
    const AsciiCells* ascii = glyphs ? &AsciiCellsOf(gStyle) : nullptr;
    size_t n = s.size();
    auto scrollWhenBelow = [&] {
        if (offset > gBottomLimit) {
            ScrollOutputUp();
            offset -= kRowBytes;
        }
    };
    size_t i = 0;
    if (attr < 0 && offset >= 0 && offset + 2 * int(n) <= gBottomLimit + 1 && AllSingle(s)) {
        // The common case, a short single-byte text that leaves the attributes and needs no
        // scroll, goes straight through the cells.
        for (; i < n; ++i, offset += 2) {
            const uint8_t b = uint8_t(s[i]);
            const uint8_t* cell = ascii && b >= 0x20 ? ascii->cells[b - 0x20] : nullptr;
            text[offset] = cell ? cell[0] : b == 0x00 ? 0x20 : b;
            text[offset + 1] = cell ? cell[1] : 0;
        }
    }
    while (i < n) {
        scrollWhenBelow();
        uint8_t b = uint8_t(s[i]);
        if (IsLeadByte(b) && i + 1 < n) {
            uint8_t j1, j2;
            ShiftJisToJis(b, uint8_t(s[i + 1]), j1, j2);
            uint8_t row = uint8_t(j1 - 0x20);
            PutCell(text, offset, row, j2, attr);
            offset += 2;
            if (!OneCellRow(row)) {
                // A character whose left half ends the last row scrolls before its right half.
                scrollWhenBelow();
                PutCell(text, offset, row | 0x80, j2, attr);
                offset += 2;
            }
            i += 2;
            continue;
        }
        uint8_t byte0 = b, byte1 = 0;
        int cellAttr = attr;
        if (b < 0x20) {
            if (b == 0x00) byte0 = 0x20;
            if (b > 0x00 && attr >= 0) cellAttr = kControlAttr;
        } else if (glyphs && b < 0x80) {
            byte0 = ascii->cells[b - 0x20][0], byte1 = ascii->cells[b - 0x20][1];
        } else if (glyphs) {
            Substitute(b, byte0, byte1);
        }
        PutCell(text, offset, byte0, byte1, cellAttr);
        offset += 2;
        ++i;
    }
    if (offset < gBottomLimit && gPadWidth > 0 && size_t(gPadWidth) > n) {
        int padAttr = attr >= 0 ? attr : kWhite;
        int end = offset + 2 * int(gPadWidth - n);
        for (int at = offset; at < end; at += 2) PutCell(text, at, 0x20, 0x00, padAttr);
    }
    if (gCode == attr::kKeepNextRow) {
        if (gRow < 24) ++gRow;
    } else if (gCode != attr::kKeepInPlace) {
        gColumn = int16_t((offset % kRowBytes) / 2);
        gRow = int16_t(offset / kRowBytes);
    }
    gPadWidth = 0;
}

void Zero(uint32_t address, uint32_t length) {
    if (uint8_t* p = pc98::farPointer(address, length)) std::memset(p, 0, length);
}

// The graphics planes of the drawing page selected by the low four bits of `planes`
// (bit 0 B, bit 1 R, bit 2 G, bit 3 I) become zero.
void ZeroPlanes(int planes) {
    static constexpr uint32_t kPlanes[4] = {pc98::map::kPlaneB, pc98::map::kPlaneR,
                                            pc98::map::kPlaneG, pc98::map::kPlaneI};
    for (int p = 0; p < 4; ++p)
        if (planes & (1 << p)) Zero(kPlanes[p], pc98::map::kPlaneBytes);
}

// The attribute code whose byte is `b`: the inverse of AttributeByte.
AttributeCode CodeOfAttributeByte(uint8_t b) {
    int code = b >> 5;
    if (b & 0x04) code += 10;
    if (b & 0x02) code += 100;
    if (b & 0x08) code += 1000;
    if (b & 0x10) code += 2000;
    if (!(b & 0x01)) code += 4000;
    return AttributeCode(code);
}

}  // namespace

uint8_t AttributeByte(AttributeCode code) {
    uint16_t n = uint16_t(code);
    uint8_t byte = 0x01;
    if (n >= 4000) n -= 4000, byte = 0x00;
    if (n >= 2000) n -= 2000, byte |= 0x10;
    if (n >= 1000) n -= 1000, byte |= 0x08;
    uint8_t low = uint8_t(n);
    if (low >= 100) low -= 100, byte |= 0x02;
    if (low >= 10) low -= 10, byte |= 0x04;
    return uint8_t(byte | uint8_t((low >> 3) | (low << 5)));
}

void ShiftJisToJis(uint8_t s1, uint8_t s2, uint8_t& j1, uint8_t& j2) {
    int row = s1 < 0xE0 ? 2 * (s1 - 0x70) - 1 : 2 * (s1 - 0xB0) - 1;
    if (s2 >= 0x9F) ++row;
    j1 = uint8_t(row);
    j2 = uint8_t(s2 < 0x80 ? s2 - 0x1F : s2 < 0x9F ? s2 - 0x20 : s2 - 0x7E);
}

void JisToShiftJis(uint8_t j1, uint8_t j2, uint8_t& s1, uint8_t& s2) {
    int lead = (j1 + 1) / 2 + 0x70;
    s1 = uint8_t(lead >= 0xA0 ? lead + 0x40 : lead);
    if (j1 & 1)
        s2 = uint8_t(j2 + (j2 >= 0x60 ? 0x20 : 0x1F));
    else
        s2 = uint8_t(j2 + 0x7E);
}

void ClearScreen(int16_t mode) {
    int m = mode & 0xFF;
    if (m >= clear::kGraphicsOff) {
        pc98::Regs r;
        r.ax = uint16_t((0x41 - (m - clear::kGraphicsOff)) << 8);
        pc98::int18(r);
        return;
    }
    if (m >= clear::kPlanes) {
        m -= clear::kPlanes;
        // Bits 0..3 name planes B, R, G, I in that order.
        ZeroPlanes(m & 0x0F);
        return;
    }
    if (m & clear::kGraphics) {
        for (int page : {1, 0}) {
            pc98::out(pc98::map::kPortDrawPage, uint8_t(page));
            ZeroPlanes(0x0F);
        }
    }
    if (m & clear::kText) {
        uint8_t* text = TextMemory();
        for (int at = 0; at < kScreenBytes; at += 2) {
            text[at] = 0x20, text[at + 1] = 0x00;
            text[kAttributePlane + at] = kWhite, text[kAttributePlane + at + 1] = 0xFF;
        }
    }
    gColumn = 0, gRow = 0;
}

void Locate(int16_t column, int16_t row) {
    gColumn = column, gRow = row;
}
void PrintText(const std::string& text) {
    Write(text, true);
}
void PrintPlain(const std::string& text) {
    Write(text, false);
}
void SetPrintAttribute(AttributeCode code) {
    gCode = code;
}
void SetPadWidth(int16_t width) {
    gPadWidth = width;
}
void SetGlyphStyle(int16_t style) {
    gStyle = GlyphStyle(style & 0xFF);
}

void FillAttributes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, AttributeCode code) {
    uint8_t* text = TextMemory();
    uint8_t attr = AttributeByte(code);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            int at = 2 * (80 * y + x);
            if (at >= 0 && at < kScreenBytes) text[kAttributePlane + at] = attr;
        }
}

std::string ReadCells(int16_t column, int16_t row, int16_t count) {
    const uint8_t* text = TextMemory();
    int first = 80 * row + column;
    int n = count < 0 ? 0 : count > 80 ? 80 : count;
    auto cellAt = [&](int i, uint8_t& b0, uint8_t& b1) {
        int at = 2 * (first + i);
        if (i >= n || at < 0 || at >= kScreenBytes) return false;
        b0 = text[at], b1 = text[at + 1];
        return true;
    };
    std::string out;
    for (int i = 0; i < n; ++i) {
        uint8_t b0, b1;
        if (!cellAt(i, b0, b1)) {
            out += ' ';
            continue;
        }
        if (b1 == 0) {  // a single-byte character, or a blank left by scrolling
            out += char(b0 == 0 ? 0x20 : b0);
            continue;
        }
        if (b0 & 0x80) {  // a right half whose left half lies outside the cells read
            out += ' ';
            continue;
        }
        uint8_t n0, n1;
        const bool pair = cellAt(i + 1, n0, n1) && n0 == (b0 | 0x80) && n1 == b1;
        if (!pair) {
            if (char c = OwnGlyphChar(b0, b1)) {
                out += c;
                continue;
            }
            if (!OneCellRow(b0) && b0 != 0x56 && b0 != 0x57) {
                // A left half whose right half lies outside the cells read.
                out += ' ';
                continue;
            }
        }
        uint8_t s1, s2;
        JisToShiftJis(uint8_t(b0 + 0x20), b1, s1, s2);
        out += char(s1);
        out += char(s2);
        if (pair) ++i;
    }
    return out;
}

int16_t WriteColumn() {
    return gColumn;
}
int16_t WriteRow() {
    return gRow;
}
AttributeCode PrintAttribute() {
    return gCode;
}

AttributeCode CellAttributeCode(int16_t column, int16_t row) {
    int at = 2 * (80 * row + column);
    if (at < 0 || at >= kScreenBytes) return 0;
    return CodeOfAttributeByte(TextMemory()[kAttributePlane + at]);
}

void WhitenRow(int16_t row, int16_t x1, int16_t x2) {
    FillAttributes(x1, row, x2, row, attr::kWhite);
}

void SetBottomLimit(int16_t row) {
    int rows = row < 0 ? 1 : row > 24 ? 25 : row + 1;
    gBottomLimit = kRowBytes * rows - 1;
    SetOutputAreaHeight(int16_t(rows));
}

void SetSubstitution(bool on) {
    gSubstitute = on;
}

void ResetTextOutput() {
    gColumn = 0, gRow = 0, gCode = attr::kWhite, gPadWidth = 0, gStyle = 0;
    gSubstitute = true;
    gBottomLimit = kScreenBytes - 1;
}
