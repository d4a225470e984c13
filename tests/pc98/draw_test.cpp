#include <utility>
#include <vector>

#include "pc98/machine.h"
#include "support/fixture.h"

namespace {

using testing_support::MachineTest;
using Dot = std::pair<int, int>;

class DrawTest : public MachineTest {
  protected:
    bool lit(int page, int plane, int x, int y) {
        return machine->memory().plane(page, plane)[80 * y + x / 8] & (0x80 >> (x % 8));
    }
    // The dots set in plane B of page 0, in scan order.
    std::vector<Dot> dots() {
        std::vector<Dot> out;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x)
                if (lit(0, 0, x, y)) out.emplace_back(x, y);
        return out;
    }
    void clear() {
        for (int page = 0; page < 2; ++page)
            for (int p = 0; p < 4; ++p) std::fill_n(machine->memory().plane(page, p), 32000, 0);
    }
};

// Lines in every direction: both end points drawn, one dot per step along the longer axis,
// each dot within half a dot of the true line, the pen at the second point.
TEST_F(DrawTest, LinesIncludeBothEndsAndFollowTheLine) {
    struct Case {
        int x1, y1, x2, y2;
    };
    for (Case c :
         {Case{10, 5, 20, 5}, Case{20, 5, 10, 5}, Case{7, 3, 7, 30}, Case{0, 0, 3, 3},
          Case{100, 50, 37, 61}, Case{5, 0, 6, 10}, Case{300, 399, 639, 0}, Case{42, 42, 42, 42}}) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        clear();
        pc98::graphicsLine(c.x1, c.y1, c.x2, c.y2, 1);
        std::vector<Dot> d = dots();
        int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
        EXPECT_EQ(int(d.size()), std::max(dx, dy) + 1);
        EXPECT_TRUE(lit(0, 0, c.x1, c.y1));
        EXPECT_TRUE(lit(0, 0, c.x2, c.y2));
        for (auto [x, y] : d) {
            // Distance from the line along the shorter axis, times the longer extent.
            long cross = long(c.x2 - c.x1) * (y - c.y1) - long(c.y2 - c.y1) * (x - c.x1);
            EXPECT_LE(2 * std::abs(cross), std::max(dx, dy)) << x << "," << y;
        }
        EXPECT_EQ(machine->display().io.penX, c.x2);
        EXPECT_EQ(machine->display().io.penY, c.y2);
    }
}

// Upright and level lines, reversed or reaching past any edge, in every colour over a patterned
// page, leave all planes as their dots drawn one by one do.
TEST_F(DrawTest, UprightAndLevelLinesAreTheirDots) {
    struct Case {
        int x1, y1, x2, y2;
    };
    auto pattern = [&] {
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < 32000; ++i)
                machine->memory().plane(0, p)[i] = uint8_t(i * 37 + p * 91);
    };
    auto planes = [&] {
        std::vector<uint8_t> all;
        for (int p = 0; p < 4; ++p)
            all.insert(all.end(), machine->memory().plane(0, p),
                       machine->memory().plane(0, p) + 32000);
        return all;
    };
    for (Case c : {Case{3, 7, 3, 200}, Case{13, 390, 13, 450}, Case{639, -20, 639, 5},
                   Case{5, 9, 600, 9}, Case{700, 0, -30, 0}, Case{-9, 399, 2, 399},
                   Case{100, 500, 100, 450}, Case{77, 77, 77, 77}}) {
        for (int colour = 0; colour < 8; ++colour) {
            SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2
                                            << " colour " << colour);
            pattern();
            for (int x = std::min(c.x1, c.x2); x <= std::max(c.x1, c.x2); ++x)
                for (int y = std::min(c.y1, c.y2); y <= std::max(c.y1, c.y2); ++y)
                    pc98::graphicsPoint(x, y, colour);
            const std::vector<uint8_t> expected = planes();
            pattern();
            pc98::graphicsLine(c.x1, c.y1, c.x2, c.y2, colour);
            EXPECT_TRUE(planes() == expected);
            EXPECT_EQ(machine->display().io.penX, c.x2);
            EXPECT_EQ(machine->display().io.penY, c.y2);
        }
    }
}

TEST_F(DrawTest, PointAndLineToMoveThePen) {
    pc98::graphicsPoint(10, 10, 1);
    pc98::graphicsLineTo(14, 10, 1);
    pc98::graphicsLineTo(14, 12, 1);
    EXPECT_EQ(dots(), (std::vector<Dot>{
                          {10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {14, 11}, {14, 12}}));
    EXPECT_EQ(machine->display().io.penX, 14);
    EXPECT_EQ(machine->display().io.penY, 12);
    pc98::graphicsPoint(-3, 500, 1);  // off the screen: no dot, but the pen moves
    EXPECT_EQ(dots().size(), 7u);
    EXPECT_EQ(machine->display().io.penX, -3);
    EXPECT_EQ(machine->display().io.penY, 500);
}

// A filled box covers both corners and everything between, whichever corners are given.
TEST_F(DrawTest, BoxFillsBetweenCornersInAnyOrder) {
    struct Case {
        int x1, y1, x2, y2;
    };
    for (Case c :
         {Case{5, 10, 17, 14}, Case{17, 14, 5, 10}, Case{5, 14, 17, 10}, Case{17, 10, 5, 14}}) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        clear();
        pc98::graphicsBox(c.x1, c.y1, c.x2, c.y2, 1);
        std::vector<Dot> expected;
        for (int y = 10; y <= 14; ++y)
            for (int x = 5; x <= 17; ++x) expected.emplace_back(x, y);
        EXPECT_EQ(dots(), expected);
        EXPECT_EQ(machine->display().io.penX, c.x2);
        EXPECT_EQ(machine->display().io.penY, c.y2);
    }
}

// Whatever lies off the 640 x 400 screen is clipped; nothing else is touched.
TEST_F(DrawTest, DrawingIsClippedToTheScreen) {
    pc98::graphicsBox(-20, -20, 3, 2, 1);
    std::vector<Dot> expected;
    for (int y = 0; y <= 2; ++y)
        for (int x = 0; x <= 3; ++x) expected.emplace_back(x, y);
    EXPECT_EQ(dots(), expected);

    clear();
    pc98::graphicsBox(-1000, -1000, 5000, 5000, 1);
    EXPECT_EQ(dots().size(), 640u * 400u);
    EXPECT_EQ(machine->memory().plane(0, 1)[0], 0) << "colour 1 leaves plane R clear";

    clear();
    pc98::graphicsLine(-10, -10, 700, 700, 1);
    std::vector<Dot> d = dots();
    EXPECT_EQ(d.size(), 400u);
    EXPECT_EQ(d.front(), Dot(0, 0));
    EXPECT_EQ(d.back(), Dot(399, 399));

    clear();
    pc98::graphicsLine(640, 0, 700, 399, 1);
    pc98::graphicsBox(0, 400, 639, 450, 1);
    EXPECT_TRUE(dots().empty());
}

// Colour bits 0..2 set or clear planes B, R, G; plane I stays; only the drawing page changes.
TEST_F(DrawTest, ColourSetsAndClearsPlanesOfTheDrawingPage) {
    for (int p = 0; p < 4; ++p) std::fill_n(machine->memory().plane(0, p), 32000, 0xFF);
    pc98::graphicsBox(8, 0, 15, 0, 0);
    pc98::graphicsBox(16, 0, 23, 0, 5);
    for (int x : {8, 15}) {
        for (int p = 0; p < 3; ++p) EXPECT_FALSE(lit(0, p, x, 0)) << x << " plane " << p;
        EXPECT_TRUE(lit(0, 3, x, 0));
    }
    EXPECT_TRUE(lit(0, 0, 7, 0));
    EXPECT_TRUE(lit(0, 0, 16, 0));
    EXPECT_FALSE(lit(0, 1, 16, 0));
    EXPECT_TRUE(lit(0, 2, 23, 0));

    uint64_t generation = machine->display().generation();
    pc98::out(pc98::map::kPortDrawPage, 1);
    pc98::graphicsLine(0, 5, 9, 5, 6);
    EXPECT_TRUE(lit(1, 1, 9, 5));
    EXPECT_TRUE(lit(1, 2, 0, 5));
    EXPECT_FALSE(lit(1, 0, 4, 5));
    EXPECT_TRUE(lit(0, 0, 4, 5)) << "page 0 untouched";
    EXPECT_EQ(machine->display().generation(), generation) << "the hidden page is not shown";
    pc98::out(pc98::map::kPortDrawPage, 0);
    pc98::graphicsPoint(100, 100, 0);
    EXPECT_NE(machine->display().generation(), generation) << "the shown page changed";
}

}  // namespace
