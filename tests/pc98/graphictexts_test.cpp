// Graphic texts kept by the machine: standing while their dots stand as drawn, ended by a
// change of those dots, by a text drawn over them, and shown only from the displayed page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc98/machine.h"
#include "support/fixture.h"

namespace {

class GraphicTextsTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine->keepGraphicTexts();
        pc98::Regs r;
        r.ax = 0x4000;  // graphics display on
        pc98::int18(r);
    }
    // "AB" at narrow size at byte column 10, dot row 100, colour 4 (plane G): its dots in
    // glyph rows 3..12, one byte of each row.
    void drawName(int page = 0) {
        pc98::out(0xA6, uint8_t(page));
        for (int r = 3; r <= 12; ++r) machine->memory().plane(page, 2)[80 * (100 + r) + 10] = 0xAA;
        pc98::graphicTextDrawn(80 * 100 + 10, 4, 0x1FF8, 4, "AB");
        pc98::out(0xA6, 0);
    }
    std::vector<pc98::GraphicText> shown() { return machine->shownGraphicTexts(); }
};

TEST_F(GraphicTextsTest, ATextIsKeptWithItsCharactersPlaceAndColour) {
    drawName();
    pc98::graphicTextDrawn(80 * 200 + 3, 8, 0, 7, "  ");  // blanks: nothing drawn, nothing kept
    pc98::graphicTextDrawn(80 * 300 + 5, 4, 0x0004, 2, "\x82\xA0x\x82");  // a cut lead byte
    const std::vector<pc98::GraphicText> texts = shown();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].top, 103);
    EXPECT_EQ(texts[0].bottom, 112);
    EXPECT_EQ(texts[0].colour, 4);
    ASSERT_EQ(texts[0].chars.size(), 2u);
    EXPECT_EQ(texts[0].chars[1].sjis, "B");
    EXPECT_EQ(texts[0].chars[1].x, 84);
    EXPECT_EQ(texts[0].chars[1].width, 4);
    ASSERT_EQ(texts[1].chars.size(), 2u);  // the double-byte character 8 dots wide, then x
    EXPECT_EQ(texts[1].chars[0].width, 8);
    EXPECT_EQ(texts[1].chars[1].x, 48);
    EXPECT_EQ(texts[1].top, 302);
}

// Whatever changes the bytes under the text's dots ends it; a change beside them, or in its
// cells' blank rows (a line along a label's top), does not.
TEST_F(GraphicTextsTest, AChangedDotEndsTheText) {
    struct Case {
        const char* what;
        int plane, offset;
        bool stands;
    };
    for (const Case& c : {Case{"a dot of it cleared", 2, 80 * 105 + 10, false},
                          Case{"plane I under it", 3, 80 * 112 + 10, false},
                          Case{"a dot in another colour", 0, 80 * 103 + 10, false},
                          Case{"the next byte", 2, 80 * 105 + 11, true},
                          Case{"its cell's blank top row", 1, 80 * 100 + 10, true}}) {
        SCOPED_TRACE(c.what);
        drawName();  // drawn afresh: the text of the case before is over
        machine->memory().plane(0, c.plane)[c.offset] ^= 0x01;
        EXPECT_EQ(shown().size(), c.stands ? 1u : 0u);
        machine->memory().plane(0, c.plane)[c.offset] ^= 0x01;
        EXPECT_EQ(shown().size(), c.stands ? 1u : 0u);  // an ended text stays ended
    }
}

TEST_F(GraphicTextsTest, ATextDrawnOverAnotherEndsItAndPagesAreApart) {
    drawName();
    drawName();  // the same dots again, as a redraw does: one text
    EXPECT_EQ(shown().size(), 1u);
    drawName(1);  // on the hidden page
    EXPECT_EQ(shown().size(), 1u);
    pc98::out(0xA4, 1);  // page 1 shown
    EXPECT_EQ(shown().size(), 1u);
    pc98::Regs r;
    r.ax = 0x4100;  // graphics display off: no texts
    pc98::int18(r);
    EXPECT_TRUE(shown().empty());
}

}  // namespace
