// Fields as messages show them: control bytes escaped, long ones cut.
#include "csv2log/text.h"

#include <gtest/gtest.h>

namespace csv2log {
namespace {

TEST(TextTest, ShownEscapesControlBytesAndCutsTo80Characters) {
    EXPECT_EQ(Shown("NET\x1b]0;x\x07"), "NET\\x1B]0;x\\x07");
    EXPECT_EQ(Shown("さくら\x7f"), "さくら\\x7F");
    EXPECT_EQ(Shown(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(Shown(std::string(81, 'a')), std::string(77, 'a') + "...");
    std::string kana;
    for (int i = 0; i < 100; ++i) kana += "さ";
    std::string cut;
    for (int i = 0; i < 77; ++i) cut += "さ";
    EXPECT_EQ(Shown(kana), cut + "...");
    // An escape is never cut in half.
    EXPECT_EQ(Shown(std::string(73, 'a') + "\x1b\x1b"), std::string(73, 'a') + "\\x1B...");
    EXPECT_EQ(Shown(std::string(74, 'a') + "\x1b\x1b"), std::string(74, 'a') + "...");
}

TEST(TextTest, NamesAreWalkedCharacterByCharacter) {
    // ー in Shift-JIS is 81h 5Bh: its second byte is no '['.
    EXPECT_EQ(FindCharacter("\x83\x6A\x81\x5B", "["), std::string_view::npos);
    EXPECT_EQ(FindCharacter("AB[", "["), 2u);
    EXPECT_EQ(FindCharacter("A\tB", "", true), 1u);
    EXPECT_TRUE(HoldsMonthKey("NET 95/03/ X"));
    EXPECT_FALSE(HoldsMonthKey("NET 95/3/ X"));
}

}  // namespace
}  // namespace csv2log
