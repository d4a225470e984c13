// Text regions: clearing, scrolling in the four directions over the planes, the
// reverse-bit rule for vacated attributes, and the output area's own scroll.
#include <array>
#include <cstring>

#include "screen.h"

namespace {

// Checks that clearing and scrolling touch exactly the cells of a text region. Most tests paint
// the screen so that each cell's code tells where it came from, set the region with DefineRegion,
// move it with ScrollRegion, and compare cells with from() to see which source cell arrived.
// DefineRegion must come before ScrollRegion, as the scroll takes its rectangle and planes from
// it.
class Region : public TextScreenTest {
  protected:
    // Every cell gets a code word naming its position and attribute 41h, or E5h (reverse)
    // in the columns of `reverseBar` on row `barRow`.
    void paint(int barRow = -1, int barFrom = 0, int barTo = -1) {
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                setCell(x, y, x, 0x80 | y, y == barRow && x >= barFrom && x <= barTo ? 0xE5 : 0x41);
    }
    static Cell from(int x, int y) { return {x, 0x80 | y}; }
    // Each plane takes 1000h bytes; a screen of 80 * 25 words needs 4000 of them, so it fits.
    uint8_t* upper(int plane) { return machine->memory().textCodes() + 0x1000 * plane; }
    static std::array<int16_t, 4> currentRegion() {
        std::array<int16_t, 4> r;
        ReadRegion(r[0], r[1], r[2], r[3]);
        return r;
    }
};

TEST_F(Region, ClearingLeavesTheRowsOutsideAlone) {
    paint();
    // A plane selection of 0 clears the region at once, to blanks with attribute E1h. Any other
    // selection used here leaves the contents for ScrollRegion.
    DefineRegion(0, 0, 79, 23, 0);
    for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(cell(x, 0), Cell(0x20, 0));
        EXPECT_EQ(cell(x, 23), Cell(0x20, 0));
        EXPECT_EQ(attr(x, 23), 0xE1);
        EXPECT_EQ(machine->memory().textAttributes()[2 * (80 * 23 + x) + 1], 0xFF);
        EXPECT_EQ(cell(x, 24), from(x, 24));
        EXPECT_EQ(attr(x, 24), 0x41);
    }
    paint();
    DefineRegion(10, 5, 12, 6, 0);
    EXPECT_EQ(cell(10, 5), Cell(0x20, 0));
    EXPECT_EQ(cell(12, 6), Cell(0x20, 0));
    EXPECT_EQ(cell(9, 5), from(9, 5));
    EXPECT_EQ(cell(13, 6), from(13, 6));
    EXPECT_EQ(cell(10, 7), from(10, 7));
    // The clearing call also makes its rectangle the current region.
    EXPECT_EQ(currentRegion(), (std::array<int16_t, 4>{10, 5, 12, 6}));
}

// Attributes move up with the codes, but the vacated row keeps its old ones. A reverse bar would
// therefore remain visible there, so its attributes become 00h while the 41h cells stay.
TEST_F(Region, ScrollingUpBlanksAReverseBarInTheVacatedRow) {
    paint(23, 5, 9);
    DefineRegion(0, 1, 79, 23, 3);
    ScrollRegion(0, -1);
    EXPECT_EQ(cell(0, 0), from(0, 0));
    EXPECT_EQ(cell(0, 1), from(0, 2));
    EXPECT_EQ(cell(7, 22), from(7, 23));
    EXPECT_EQ(attr(7, 22), 0xE5);  // the bar moved up with its row
    for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(cell(x, 23), Cell(0, 0));
        EXPECT_EQ(attr(x, 23), x >= 5 && x <= 9 ? 0x00 : 0x41) << x;
    }
    EXPECT_EQ(cell(0, 24), from(0, 24));
}

TEST_F(Region, ScrollsEachWayInsideTheRegionOnly) {
    struct Case {
        int dx, dy;
        int srcX, srcY;  // what cell (12, 6) holds afterwards
        // For a step of (2, 0), cell 12 takes the code from column 10, and columns 10 and 11 are
        // left vacant.
        int vacatedX, vacatedY;
    } cases[] = {
        {1, 0, 11, 6, 10, 6},  {-1, 0, 13, 6, 20, 6}, {0, 1, 12, 5, 12, 4},
        {0, -1, 12, 7, 12, 8}, {2, 0, 10, 6, 11, 6},  {0, -2, 12, 8, 12, 7},
    };
    for (const Case& c : cases) {
        paint();
        DefineRegion(10, 4, 20, 8, 3);
        ScrollRegion(int16_t(c.dx), int16_t(c.dy));
        EXPECT_EQ(cell(12, 6), from(c.srcX, c.srcY)) << c.dx << "," << c.dy;
        EXPECT_EQ(cell(c.vacatedX, c.vacatedY), Cell(0, 0)) << c.dx << "," << c.dy;
        EXPECT_EQ(cell(9, 6), from(9, 6));
        EXPECT_EQ(cell(21, 6), from(21, 6));
        EXPECT_EQ(cell(12, 3), from(12, 3));
        EXPECT_EQ(cell(12, 9), from(12, 9));
    }
}

// The region selects codes and attributes, yet a sideways step moves only the codes: the 'c' takes
// on the 41h of column 16, and its C1h stays behind in column 15.
TEST_F(Region, SidewaysMovesCharactersButNotColours) {
    paint();
    setCell(15, 6, 'c', 0, 0xC1);
    DefineRegion(10, 4, 20, 8, 3);
    ScrollRegion(1, 0);
    EXPECT_EQ(cell(16, 6), Cell('c', 0));
    EXPECT_EQ(attr(16, 6), 0x41);
    EXPECT_EQ(attr(15, 6), 0xC1);
    // A one-column region only blanks its column.
    DefineRegion(30, 2, 30, 3, 1);
    ScrollRegion(-1, 0);
    EXPECT_EQ(cell(30, 2), Cell(0, 0));
    EXPECT_EQ(cell(29, 2), from(29, 2));
    EXPECT_EQ(cell(31, 2), from(31, 2));
}

TEST_F(Region, DiagonalStepsInterleave) {
    paint();
    DefineRegion(0, 0, 79, 24, 1);
    ScrollRegion(3, -2);
    // Two steps both ways, a third sideways only: each cell moved 3 right and 2 up.
    EXPECT_EQ(cell(13, 4), from(10, 6));
    EXPECT_EQ(cell(3, 0), from(0, 2));
    // Its source would be column -1, so the cell was vacated.
    EXPECT_EQ(cell(2, 0), Cell(0, 0));
    EXPECT_EQ(cell(40, 23), Cell(0, 0));
    EXPECT_EQ(attr(13, 4), 0x41);
}

TEST_F(Region, SelectsThePlanesToScroll) {
    struct Case {
        int planes;
        bool codes, attrs, upperCodes, upperAttrs;
    } cases[] = {
        {1, true, false, false, false}, {2, false, true, false, false},
        {4, false, false, true, false}, {8, false, false, false, true},
        {15, true, true, true, true},
    };
    for (const Case& c : cases) {
        paint();
        // Markers left by the previous case would otherwise look like a successful scroll.
        std::memset(upper(1), 0, 0x1000);
        std::memset(upper(3), 0, 0x1000);
        setCell(5, 6, 'v', 0, 0xC1);
        upper(1)[2 * (80 * 6 + 5)] = 'u';
        upper(3)[2 * (80 * 6 + 5)] = 0xA1;
        // With rows 5 and 6 as the region, one step up carries a marker from row 6 to row 5 only
        // in the planes whose bits are set: 1 codes, 2 attributes, 4 and 8 their upper
        // counterparts.
        DefineRegion(0, 5, 79, 6, int16_t(c.planes));
        ScrollRegion(0, -1);
        EXPECT_EQ(cell(5, 5).first == 'v', c.codes) << c.planes;
        EXPECT_EQ(attr(5, 5) == 0xC1, c.attrs) << c.planes;
        EXPECT_EQ(upper(1)[2 * (80 * 5 + 5)] == 'u', c.upperCodes) << c.planes;
        EXPECT_EQ(upper(3)[2 * (80 * 5 + 5)] == 0xA1, c.upperAttrs) << c.planes;
    }
}

// The output scroll moves all 25 rows whatever the current region is, and treats attributes by the
// reverse rule although that region selects codes only. It must leave the region as the caller
// defined it.
TEST_F(Region, OutputAreaScrollKeepsTheCurrentRegion) {
    paint(24, 0, 3);
    DefineRegion(10, 4, 20, 8, 1);
    ScrollOutputUp();
    EXPECT_EQ(cell(0, 0), from(0, 1));
    EXPECT_EQ(cell(50, 23), from(50, 24));
    EXPECT_EQ(cell(50, 24), Cell(0, 0));
    EXPECT_EQ(attr(2, 24), 0x00);
    EXPECT_EQ(attr(4, 24), 0x41);
    EXPECT_EQ(currentRegion(), (std::array<int16_t, 4>{10, 4, 20, 8}));
}

}  // namespace
