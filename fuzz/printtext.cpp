// Text output on arbitrary bytes, from arbitrary write positions, under arbitrary attribute
// codes, glyph styles, pad widths and bottom limits; then the whole screen read back.
//
// Input: a sequence of operations, each an operation byte and its arguments.
#include <string>

#include "support/harness.h"
#include "textscreen/output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    while (input.left() > 0) {
        switch (input.byte() % 9) {
            case 0: {
                const int16_t column = int16_t(input.word());
                Locate(column, int16_t(input.word()));
                break;
            }
            case 1:
                SetPrintAttribute(AttributeCode(input.word()));
                break;
            case 2:
                SetGlyphStyle(int16_t(input.word()));
                break;
            case 3:
                SetPadWidth(int16_t(input.word()));
                break;
            case 4:
                SetBottomLimit(int16_t(input.word()));
                break;
            case 5:
                SetSubstitution(input.byte() & 1);
                break;
            case 6:
                PrintText(input.take(input.byte()));
                break;
            case 7:
                PrintPlain(input.take(input.byte()));
                break;
            case 8: {
                // Corners near the screen, some outside it (the program's are all inside).
                const int16_t x1 = int8_t(input.byte()), y1 = int8_t(input.byte());
                const int16_t x2 = int8_t(input.byte()), y2 = int8_t(input.byte());
                FillAttributes(x1, y1, x2, y2, AttributeCode(input.word()));
                break;
            }
        }
    }
    for (int16_t row = 0; row < 25; ++row) ReadCells(0, row, 80);
    WriteColumn();
    WriteRow();
    return 0;
}
