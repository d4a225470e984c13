// The page records and the run-length coded screen-area store.
#include "graphics/pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "support/fixture.h"

namespace {

// Segment B801h is linear address B8010h, and store() reaches the same byte by adding 10h to plane
// 2 of page 1. Change the two together, or the tests read somewhere other than where the save
// wrote.
constexpr uint16_t kStoreSegment = 0xB801;  // page 1, plane G, offset 10h

// Works on the machine's memory directly, by page and plane number, so filling and reading it does
// not depend on which page is selected. The screen side is text memory and page 0, while the store
// lies in page 1; scramble() can therefore wipe the screen between a save and a restore without
// touching the store.
class PagesTest : public testing_support::MachineTest {
  protected:
    // The base class goes first, and the pages are reset after it, so a test starts from the reset
    // state and not from a page that an earlier test selected.
    void SetUp() override {
        MachineTest::SetUp();
        ResetPages();
    }
    uint8_t* codes() { return machine->memory().textCodes(); }
    uint8_t* attributes() { return machine->memory().textAttributes(); }
    // The store at kStoreSegment, as page 1 holds it.
    const uint8_t* store() { return machine->memory().plane(1, 2) + 0x10; }
    // Gives a copy, so bytes taken before a later call keep their old values. The count n is not
    // checked against the end of the plane.
    std::vector<uint8_t> storeBytes(size_t n) { return {store(), store() + n}; }
    // Fills the screen side (text codes, attributes, the four planes of page 0) at random.
    void scramble(unsigned seed) {
        // The generator is seeded by the argument alone, so a seed gives the same screen on each
        // run, and different seeds are used where a restored screen must be told from the one it
        // replaced.
        std::mt19937 rng(seed);
        // 80 x 25 cells of two bytes make 4000.
        for (int i = 0; i < 4000; ++i)
            codes()[i] = uint8_t(rng()), attributes()[i] = uint8_t(rng());
        // 400 dot lines of 80 bytes make the 32000 bytes of a plane.
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < 32000; ++i) machine->memory().plane(0, p)[i] = uint8_t(rng());
    }
    // A copy of the screen, not a view of it, so it can be compared after the memory has changed.
    // The defaulted comparison covers the codes, the attributes and the planes together.
    struct Screen {
        std::vector<uint8_t> codes, attributes;
        std::vector<std::vector<uint8_t>> planes;
        bool operator==(const Screen&) const = default;
    };
    // The screen side as the store sees it: the attribute plane's even bytes only.
    Screen screen() {
        Screen s{{codes(), codes() + 4000}, {}, {}};
        // One byte a cell is kept, so this vector is indexed by the cell number, while codes is
        // indexed by twice that number.
        for (int i = 0; i < 2000; ++i) s.attributes.push_back(attributes()[2 * i]);
        for (int p = 0; p < 4; ++p)
            s.planes.emplace_back(machine->memory().plane(0, p),
                                  machine->memory().plane(0, p) + 32000);
        return s;
    }
};

// PageRecord(0) follows the display page; the nonzero arguments tried here, 1, 30 and 60, follow
// the draw page.
TEST_F(PagesTest, PageRecordsFollowThePortWrites) {
    SetDrawPage(1);
    EXPECT_EQ(machine->display().io.drawPage, 1);
    EXPECT_EQ(PageRecord(1), 1);
    EXPECT_EQ(PageRecord(60), 1);
    EXPECT_EQ(PageRecord(0), 0);
    SetDisplayPage(3);  // bit 0 counts
    EXPECT_EQ(machine->display().io.displayPage, 1);
    EXPECT_EQ(PageRecord(0), 1);
    SetDrawPage(0);
    // The display page is still 1 here, so a 0 can only come from the draw page.
    EXPECT_EQ(PageRecord(30), 0);
    EXPECT_EQ(machine->display().io.drawPage, 0);
}

// Each case: how the screen is set up, the save call, and the whole store it must give.
struct SaveCase {
    const char* name;
    std::function<void(uint8_t* codes, uint8_t* planeB)> setUp;
    // In a save, bit 7 is set and the low six bits choose the parts: bits 0 to 3 the planes, bit 4
    // the text codes, bit 5 the attributes. The corners are in cells and both are included.
    int16_t mode, x1, y1, x2, y2;
    // Eight header bytes come first: the size rounded up to 16 (low byte first), the signature
    // 92h, the parts, then x1, y1, x2, y2. Pairs of run length less one and value follow. An empty
    // vector means that the test builds the bytes itself.
    std::vector<uint8_t> expected;  // the store from offset 0, up to its last run
};

TEST_F(PagesTest, SaveWritesTheStoreToTheByte) {
    const std::vector<SaveCase> cases = {
        {"one cell, text codes",
         [](uint8_t* c, uint8_t*) {
             // Cell (5, 3) is number 245, so its two bytes lie at 490 and 491. The store takes 8 +
             // 4 = 12 bytes, which the header gives as 16.
             c[2 * (80 * 3 + 5)] = 0x41;
             c[2 * (80 * 3 + 5) + 1] = 0x07;
         },
         0x90,
         5,
         3,
         5,
         3,
         {0x10, 0x00, 0x92, 0x10, 5, 3, 5, 3, 0x00, 0x41, 0x00, 0x07}},
        {"10 x 2 blanks give one run per byte of the cells",
         [](uint8_t* c, uint8_t*) {
             // The 20 cells of both rows form a single run, stored as 13h, so a run does not end
             // at the edge of the rectangle.
             for (int i = 0; i < 2000; ++i) c[2 * i] = 0x20, c[2 * i + 1] = 0x00;
         },
         0x90,
         10,
         4,
         19,
         5,
         {0x10, 0x00, 0x92, 0x10, 10, 4, 19, 5, 0x13, 0x20, 0x13, 0x00}},
        {"300 equal bytes over ten rows: runs of 256 and 44",
         [](uint8_t* c, uint8_t*) {
             // The low bytes are equal in 30 x 10 = 300 cells. One length byte covers at most 256,
             // so the runs are FFh and 2Bh (43, for 44).
             for (int i = 0; i < 2000; ++i) c[2 * i] = 0x5A, c[2 * i + 1] = uint8_t(i);
         },
         0x90,
         0,
         0,
         29,
         9,
         {}},  // byte 1 differs cell by cell: checked below
        {"plane B runs cross the dot lines and rows",
         [](uint8_t*, uint8_t* b) {
             for (int y = 0; y < 19 * 16; ++y) b[80 * y + 7] = y < 300 ? 0xC3 : 0x18;
         },
         0x81,
         7,
         0,
         7,
         18,
         {0x10, 0x00, 0x92, 0x01, 7, 0, 7, 18, 0xFF, 0xC3, 0x2B, 0xC3, 0x03, 0x18}},
        {"the parts in the order B, R, G, I, byte 0, byte 1, attributes",
         [](uint8_t* c, uint8_t*) {
             // The four planes are all zero here and still give four runs of 16, because a run
             // ends with its part. 8 + 14 = 22 bytes round up to 32.
             c[0] = 0x31;
             c[1] = 0x32;
         },
         0xBF,
         0,
         0,
         0,
         0,
         {0x20, 0x00, 0x92, 0x3F, 0,    0,    0,    0,  //
          0x0F, 0x00, 0x0F, 0x00, 0x0F, 0x00, 0x0F, 0x00, 0x00, 0x31, 0x00, 0x32, 0x00, 0x00}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(codes(), codes() + 4000, 0);
        std::fill(attributes(), attributes() + 4000, 0);
        // Only plane 0 is cleared, the one plane the set-ups are handed. The last case expects
        // zeros in the other planes of page 0 as well, so a new case must not write to them.
        std::fill(machine->memory().plane(0, 0), machine->memory().plane(0, 0) + 32000, 0);
        c.setUp(codes(), machine->memory().plane(0, 0));
        SetDrawPage(1);  // the store leaves page 0 selected whatever the caller had
        // The size starts at a value that no case expects, so a save that failed to set it would
        // show.
        uint16_t segment = kStoreSegment, size = 0xFFFF;
        ScreenAreaStore(c.mode, c.x1, c.y1, c.x2, c.y2, segment, size);
        EXPECT_EQ(machine->display().io.drawPage, 0);
        std::vector<uint8_t> expected = c.expected;
        // The two size bytes are left 0 at first, since the length is known only once the runs are
        // added.
        if (expected.empty()) {
            expected = {0, 0, 0x92, 0x10, 0, 0, 29, 9, 0xFF, 0x5A, 0x2B, 0x5A};
            // Neighbouring cells differ in their second byte, also from the end of one row to the
            // start of the next (29 to 80), so each run has length 1, stored as 0.
            for (int y = 0; y <= 9; ++y)
                for (int x = 0; x <= 29; ++x) {
                    expected.push_back(0x00);
                    expected.push_back(uint8_t(80 * y + x));
                }
            // 12 + 600 = 612 bytes round up to 624, or 270h, which is stored as 70h, 02h.
            uint16_t rounded = uint16_t((expected.size() + 15) & ~15u);
            expected[0] = uint8_t(rounded);
            expected[1] = uint8_t(rounded >> 8);
        }
        uint16_t expectedSize = uint16_t(expected[0] | expected[1] << 8);
        // The comparison stops at the last run; the filling up to the rounded size is not looked
        // at.
        EXPECT_EQ(storeBytes(expected.size()), expected);
        EXPECT_EQ(size, expectedSize);
        EXPECT_EQ(expectedSize, (expected.size() + 15) & ~15u);
        // A save moves the segment on to the first paragraph after the store: 16 bytes give B802h,
        // 624 bytes give B828h.
        EXPECT_EQ(segment, kStoreSegment + expectedSize / 16);
    }
}

TEST_F(PagesTest, RestoreWhereSavedAndAgain) {
    scramble(1);
    Screen before = screen();
    uint16_t segment = kStoreSegment, size = 0;
    ScreenAreaStore(0xBF, 12, 3, 41, 9, segment, size);
    ASSERT_GT(size, 0);
    Screen saved = screen();
    EXPECT_EQ(saved, before);  // a save leaves the screen alone
    // Two rounds show that a restore leaves the store fit to be used again. The seeds 2 and 3
    // differ from the saved screen's seed 1.
    for (int round = 0; round < 2; ++round) {
        scramble(2 + round);
        Screen scrambled = screen();
        SetDrawPage(1);
        uint16_t at = kStoreSegment;
        // Mode 0 takes the rectangle from the store's header, so the zero corners passed here have
        // no effect.
        ScreenAreaStore(0, 0, 0, 0, 0, at, size);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(machine->display().io.drawPage, 0);
        Screen after = screen();
        // Inside the rectangle the saved screen, outside it what was there.
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x) {
                bool in = x >= 12 && x <= 41 && y >= 3 && y <= 9;
                const Screen& want = in ? before : scrambled;
                int cell = 80 * y + x;
                ASSERT_EQ(after.codes[2 * cell], want.codes[2 * cell]) << x << "," << y;
                ASSERT_EQ(after.codes[2 * cell + 1], want.codes[2 * cell + 1]) << x << "," << y;
                ASSERT_EQ(after.attributes[cell], want.attributes[cell]);
                // A text row is 16 dot lines, or 1280 bytes of a plane, so cell (12, 3) starts at
                // byte 3852 and its next lines follow 80 bytes apart.
                for (int p = 0; p < 4; ++p)
                    for (int k = 0; k < 16; ++k)
                        ASSERT_EQ(after.planes[p][1280 * y + 80 * k + x],
                                  want.planes[p][1280 * y + 80 * k + x])
                            << "plane " << p << " at " << x << "," << y;
            }
    }
}

TEST_F(PagesTest, RestoreAtANewPlace) {
    scramble(4);
    Screen before = screen();
    uint16_t segment = kStoreSegment, size = 0;
    ScreenAreaStore(0xB7, 0, 0, 3, 1, segment, size);
    std::fill(codes(), codes() + 4000, 0);
    std::fill(attributes(), attributes() + 4000, 0);
    // Mode B7h leaves out plane I, so that plane is neither cleared nor compared in this test.
    for (int p = 0; p < 3; ++p)
        std::fill(machine->memory().plane(0, p), machine->memory().plane(0, p) + 32000, 0);
    uint16_t at = kStoreSegment;
    // Mode 40h takes the new top left corner from x1 and y1. The width and height come from the
    // store: 4 x 2 cells at (10, 5) end at (13, 6), and the header is rewritten to say so.
    ScreenAreaStore(0x40, 10, 5, 0, 0, at, size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(machine->display().io.drawPage, 0);
    EXPECT_EQ(storeBytes(8)[4], 10);
    EXPECT_EQ(storeBytes(8)[5], 5);
    EXPECT_EQ(storeBytes(8)[6], 13);
    EXPECT_EQ(storeBytes(8)[7], 6);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            bool in = x >= 10 && x <= 13 && y >= 5 && y <= 6;
            // Outside the rectangle this index can be negative, -410 for cell (0, 0), so it may be
            // used only where in is true.
            int from = 80 * (y - 5) + (x - 10), cell = 80 * y + x;
            ASSERT_EQ(codes()[2 * cell], in ? before.codes[2 * from] : 0) << x << "," << y;
            ASSERT_EQ(codes()[2 * cell + 1], in ? before.codes[2 * from + 1] : 0);
            ASSERT_EQ(attributes()[2 * cell], in ? before.attributes[from] : 0);
            for (int p = 0; p < 3; ++p)
                for (int k = 0; k < 16; ++k)
                    ASSERT_EQ(machine->memory().plane(0, p)[1280 * y + 80 * k + x],
                              in ? before.planes[p][1280 * (y - 5) + 80 * k + (x - 10)] : 0);
        }
    // The store now records the new place: a plain restore puts it there again.
    std::fill(codes(), codes() + 4000, 0);
    // The same variable is passed again, which works only because a restore, unlike a save, leaves
    // the segment where it was.
    ScreenAreaStore(0, 0, 0, 0, 0, at, size);
    EXPECT_EQ(codes()[2 * (80 * 6 + 13)], before.codes[2 * (80 * 1 + 3)]);
}

TEST_F(PagesTest, NoSignatureRestoresNothing) {
    scramble(5);
    uint16_t segment = kStoreSegment, size = 0;
    ScreenAreaStore(0xB7, 0, 0, 79, 1, segment, size);
    machine->memory().plane(1, 2)[0x12] = 0x91;  // byte 2 of the store
    // Mode 40h must come last, as the checks after the loop read the corner it left in the header.
    for (int16_t mode : {0x00, 0x40}) {
        SCOPED_TRACE(mode);
        scramble(6);
        Screen before = screen();
        SetDrawPage(1);
        uint16_t at = kStoreSegment;
        size = 0xFFFF;
        ScreenAreaStore(mode, 20, 20, 0, 0, at, size);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(screen(), before);
        EXPECT_EQ(machine->display().io.drawPage, 0);
    }
    // The restore at a new place wrote its rectangle before it found no signature.
    EXPECT_EQ(storeBytes(8)[4], 20);
    EXPECT_EQ(storeBytes(8)[5], 20);
}

// A save bigger than the memory after the store does not happen: nothing is written past
// that memory's end, the size is 0 and a restore from there finds no store.
TEST_F(PagesTest, OversizedSaveStopsSoundly) {
    struct Case {
        uint16_t segment;
        int16_t mode;
    };
    // Random bytes hardly pack, so a run takes two bytes for nearly each byte saved. BFF0h leaves
    // just 256 bytes up to C0000h, far too few even for the text codes alone.
    for (Case c :
         {Case{0xB801, int16_t(0xBF)}, Case{0xE000, int16_t(0x8F)}, Case{0xBFF0, int16_t(0x90)}}) {
        SCOPED_TRACE(c.segment);
        scramble(7);
        Screen before = screen();
        uint16_t segment = c.segment, size = 0xFFFF;
        ScreenAreaStore(c.mode, 0, 0, 79, 24, segment, size);
        EXPECT_EQ(size, 0);
        // A save that does not happen must leave the segment alone too, and the restore below
        // relies on that.
        EXPECT_EQ(segment, c.segment);
        EXPECT_EQ(screen(), before);
        EXPECT_EQ(machine->display().io.drawPage, 0);
        scramble(8);
        before = screen();
        ScreenAreaStore(0, 0, 0, 0, 0, segment, size);
        EXPECT_EQ(screen(), before);
    }
    // The text screen fits in plane I of page 1 (the log browser's use), twice over.
    scramble(9);
    Screen before = screen();
    uint16_t segment = 0xE000, size = 0;
    // At worst the three text parts take 3 x 2000 x 2 bytes and the header, 12008 in all, so the
    // save fits however random the screen is.
    ScreenAreaStore(int16_t(0xB0), 0, 0, 79, 24, segment, size);
    EXPECT_GT(size, 0);
    scramble(10);
    // The save moved the segment past the store, so it is set back to the start.
    segment = 0xE000;
    ScreenAreaStore(0, 0, 0, 0, 0, segment, size);
    EXPECT_EQ(screen().codes, before.codes);
    EXPECT_EQ(screen().attributes, before.attributes);
}

TEST_F(PagesTest, WaitTicksStopsAtAWaitingKey) {
    uint64_t start = machine->clock().micros();
    WaitTicks(10);
    uint64_t waited = machine->clock().micros() - start;
    // Ten ticks come to at least 1920 us by this sum.
    EXPECT_GE(waited, 10u * 320 * 6 / 10);  // 320 writes of 0.6 us a tick
    machine->keyboard().stroke({0, 1});
    start = machine->clock().micros();
    WaitTicks(10);
    // With a key waiting the call must return in less than a single tick, 192 us, though ten were
    // asked for.
    EXPECT_LT(machine->clock().micros() - start, 320u * 6 / 10);
}

}  // namespace
