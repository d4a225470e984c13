// A fresh machine and program state for the figures and graphs, with read-backs of the
// text cells and the graphics dots they draw.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace stats_test {

class StatsTest : public testing_support::MachineTest {
  protected:
    // June 1995 (30 days), the 1st selected; defaults for the settings; empty tally; the
    // attribute code -1; the DOS clock on 1995-01-01, so the selected day is not today.
    void SetUp() override;
    void setToday(int year, int month, int day);
    // A new machine and state, for each case of a table.
    void fresh();

    // n cells from (column, row) as UTF-8.
    static std::string text(int column, int row, int n);
    // The colour 0..7 of the attribute byte of a cell.
    static int textColour(int column, int row);
    static uint8_t attributeByte(int column, int row);
    // The colour 0..7 of a dot of graphics page 0 (planes B, R, G as bits 0, 1, 2).
    int dot(int x, int y) const;
    // The first dot row from the top in column x whose colour is `colour`, or -1.
    int topmost(int x, int colour) const;
    // The B, R, G bytes of byte columns column .. column + columns - 1, dot rows y .. y + rows - 1.
    std::vector<uint8_t> block(int column, int columns, int y, int rows) const;
    void clearGraphics();
    // Expects each dot (x, y) to have its colour.
    struct Dot {
        int x, y, colour;
    };
    void expectDots(std::initializer_list<Dot> dots) const;
    // Expects the figures of a row of the right-hand area: time (67..70), share (62..65),
    // calls (48..51) and charge (72..77); a null share is not checked.
    static void expectRow(int row, const char* time, const char* share, const char* calls,
                          const char* charge);
    // Text codes, attributes and graphics page 0, for comparing whole screens.
    std::vector<uint8_t> screen() const;
};

}  // namespace stats_test
