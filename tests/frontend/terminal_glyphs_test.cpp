// The program's own glyphs and the machine's characters as terminal text.
#include <gtest/gtest.h>

#include <string>

#include "frontend/glyphmap.h"

namespace {

using frontend::jisText;
using frontend::textColumns;
using frontend::userGlyphText;

// The three digit sets read as digits, the own font as its letters, the triangle as "-",
// the blank glyph as a blank.
TEST(TerminalGlyphs, SingleCellGlyphsReadAsTheirCharacters) {
    for (int d = 0; d < 10; ++d) {
        const std::string digit(1, char('0' + d));
        EXPECT_EQ(userGlyphText(uint16_t(0x7660 + d), false), digit);  // large
        EXPECT_EQ(userGlyphText(uint16_t(0x766A + d), false), digit);  // small low
        EXPECT_EQ(userGlyphText(uint16_t(0x7674 + d), false), digit);  // small
    }
    for (int c = 0x21; c <= 0x7E; ++c)
        EXPECT_EQ(userGlyphText(uint16_t(0x7700 + c), false), std::string(1, char(c)));
    EXPECT_EQ(userGlyphText(0x767E, false), "-");
    EXPECT_EQ(userGlyphText(0x7620, false), " ");
}

// Every user code fits the cells it is shown in: two columns as a double-byte character,
// one in a single cell; weekdays read as their kanji, key caps as short labels.
TEST(TerminalGlyphs, EveryUserCodeFitsItsCells) {
    for (int row : {0x76, 0x77}) {
        for (int cell = row == 0x76 ? 0x20 : 0x21; cell <= 0x7E; ++cell) {
            const uint16_t jis = uint16_t(row << 8 | cell);
            SCOPED_TRACE(jis);
            EXPECT_EQ(textColumns(userGlyphText(jis, true)), 2);
            EXPECT_EQ(textColumns(userGlyphText(jis, false)), 1);
        }
    }
    EXPECT_EQ(userGlyphText(0x7621, true), "日");
    EXPECT_EQ(userGlyphText(0x7627, true), "土");
    EXPECT_EQ(userGlyphText(0x7634, true), "HM");
    EXPECT_EQ(userGlyphText(0x7649, true) + userGlyphText(0x764A, true), "SHFT");
    EXPECT_EQ(userGlyphText(0x7665, true), "5 ");
}

// JIS X 0208 through the machine's codec; codes without a character give nothing.
TEST(TerminalGlyphs, JisCharactersAndTheirWidths) {
    EXPECT_EQ(jisText(0x3021), "亜");
    EXPECT_EQ(jisText(0x2422), "あ");
    EXPECT_EQ(jisText(0x214A), "（");
    EXPECT_EQ(jisText(0x2F21), "");
    EXPECT_EQ(textColumns("亜"), 2);
    EXPECT_EQ(textColumns("a▏"), 2);
    EXPECT_EQ(textColumns("\x01"), 0);
}

}  // namespace
