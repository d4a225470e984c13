/*
 * Puts the emulated machine and the program's state into a known June 1995 before each test, and
 * reads back what the tested code drew. Text readers fetch cells or attribute bytes of the current
 * machine, while dot readers combine three bit planes of graphics page 0. SetUp must have run
 * before any of them, and fresh repeats it so that one test can walk a table of cases.
 */
#include "stats/stats_fixture.h"

#include <algorithm>
#include <cstring>

#include "accesslog/tally.h"
#include "driver/reset.h"
#include "graphics/graphictext.h"
#include "pc98/pc98.h"
#include "state/state.h"
#include "textscreen/output.h"

namespace stats_test {

void StatsTest::SetUp() {
    MachineTest::SetUp();
    ResetProgram();
    SetPrintAttribute(-1);  // as the program leaves it between writes
    setToday(1995, 1, 1);
    SelectedDate = "1995-06-01";
    SelectedDay = 1;
    MonthLength = 30;
}

void StatsTest::fresh() {
    // TearDown goes first because SetUp picks a new folder path; without it the old folder would
    // stay on the host.
    TearDown();
    SetUp();
}

void StatsTest::setToday(int year, int month, int day) {
    pc98::DateTime start;
    start.year = year;
    start.month = month;
    start.day = day;
    start.hour = 12;
    machine->setClock(start, false);
}

std::string StatsTest::text(int column, int row, int n) {
    return pc98::utf8(ReadCells(int16_t(column), int16_t(row), int16_t(n)));
}

uint8_t StatsTest::attributeByte(int column, int row) {
    // A cell takes two bytes and a row 80 cells, so cell (31, 11) lies at offset 2 * (880 + 31) =
    // 1822.
    return pc98::peek(pc98::map::kTextAttributes + 2 * (80 * row + column));
}

int StatsTest::textColour(int column, int row) {
    // The colour is the top three bits: 0x91 gives 4 and 0xF1 gives 7.
    return attributeByte(column, row) >> 5;
}

int StatsTest::dot(int x, int y) const {
    int colour = 0;
    for (int p = 0; p < 3; ++p) {
        // The leftmost dot is the high bit: x = 51 is byte 6, mask 0x10.
        if (machine->plane(0, p)[y * 80 + x / 8] & (0x80 >> (x % 8))) colour |= 1 << p;
    }
    return colour;
}

int StatsTest::topmost(int x, int colour) const {
    for (int y = 0; y < 400; ++y) {
        if (dot(x, y) == colour) return y;
    }
    return -1;
}

std::vector<uint8_t> StatsTest::block(int column, int columns, int y, int rows) const {
    std::vector<uint8_t> bytes;
    for (int p = 0; p < 3; ++p) {
        for (int r = y; r < y + rows; ++r) {
            const uint8_t* line = machine->plane(0, p) + r * 80;
            bytes.insert(bytes.end(), line + column, line + column + columns);
        }
    }
    return bytes;
}

void StatsTest::expectDots(std::initializer_list<Dot> dots) const {
    for (const Dot& d : dots)
        EXPECT_EQ(dot(d.x, d.y), d.colour) << "(" << d.x << ", " << d.y << ")";
}

void StatsTest::expectRow(int row, const char* time, const char* share, const char* calls,
                          const char* charge) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_EQ(text(67, row, 4), time);
    if (share) {
        EXPECT_EQ(text(62, row, 4), share);
    }
    EXPECT_EQ(text(48, row, 4), calls);
    EXPECT_EQ(text(72, row, 6), charge);
}

void StatsTest::clearGraphics() {
    // Clears the fourth plane as well, although dot and block read only the first three.
    for (int p = 0; p < 4; ++p) std::memset(machine->plane(0, p), 0, 32000);
}

std::vector<uint8_t> StatsTest::screen() const {
    const std::vector<uint8_t> dots = block(0, 80, 0, 400);
    // Codes and attributes take 4000 bytes each (25 rows of 80 two-byte cells), and the three
    // planes 96000.
    std::vector<uint8_t> bytes(8000 + dots.size());
    std::memcpy(bytes.data(), machine->textCodes(), 4000);
    std::memcpy(bytes.data() + 4000, machine->textAttributes(), 4000);
    std::copy(dots.begin(), dots.end(), bytes.begin() + 8000);
    return bytes;
}

}  // namespace stats_test
