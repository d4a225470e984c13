// A fresh machine and text screen module for each test, with cell and attribute readers.
#pragma once

#include <cstdint>
#include <utility>

#include "driver/reset.h"
#include "pc98/machine.h"
#include "support/fixture.h"
#include "textscreen/glyphs.h"
#include "textscreen/output.h"
#include "textscreen/region.h"

// Gives each test a reset program on the emulated machine and direct access to its text memory, so
// results are checked without going through the code under test. The base SetUp must run before
// ResetProgram.
class TextScreenTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        ResetProgram();
    }
    using Cell = std::pair<int, int>;  // byte 0, byte 1
    Cell cell(int column, int row) {
        // Two bytes per cell, row by row: column 5 of row 24 is at 2 * 1925 = 3850.
        const uint8_t* c = machine->memory().textCodes() + 2 * (80 * row + column);
        return {c[0], c[1]};
    }
    int attr(int column, int row) {
        return machine->memory().textAttributes()[2 * (80 * row + column)];
    }
    void setCell(int column, int row, int byte0, int byte1, int attribute) {
        uint8_t* c = machine->memory().textCodes() + 2 * (80 * row + column);
        c[0] = uint8_t(byte0), c[1] = uint8_t(byte1);
        machine->memory().textAttributes()[2 * (80 * row + column)] = uint8_t(attribute);
    }
};
