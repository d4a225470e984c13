// Counters, character classes, decimal values and the small text routines.
#include "util/strings.h"

#include <gtest/gtest.h>

namespace {

// Each function both changes its argument and returns the new value, so both are checked. Counters
// wrap at 16 bits: 32767 goes up to -32768, and -32768 goes down to 32767.
TEST(CounterTest, IncrementAndDecrementWrapAndStore) {
    struct Case {
        int16_t start, incremented, decremented;
    } cases[] = {{0, 1, -1}, {32767, -32768, 32766}, {-32768, -32767, 32767}, {-1, 0, -2}};
    for (const Case& c : cases) {
        int16_t v = c.start;
        EXPECT_EQ(IncrementVar(v), c.incremented);
        EXPECT_EQ(v, c.incremented);
        // The increment has already changed v, so it is reset before the decrement.
        v = c.start;
        EXPECT_EQ(DecrementVar(v), c.decremented);
        EXPECT_EQ(v, c.decremented);
    }
}

// Classes are 1 for a single byte, 2 and 3 for the first and second byte of a pair, and 0 outside
// the text. Looking at the byte alone is not enough: 9Fh at position 20 could be a lead byte, but
// the walk has paired it with 88h, giving 3.
TEST(CharByteClassTest, WalksCharactersFromTheStart) {
    // 18 single bytes, then one double-byte character whose second byte is a lead-byte value.
    const std::string text = std::string(18, 'a') + "\x88\x9F";
    const std::string mixed =
        "\x82\xA0"
        "a\x83\x41\xE0\x40";  // 2-byte, 1, 2-byte, 2-byte
    struct Case {
        const std::string& text;
        int32_t position;
        int16_t expected;
    } cases[] = {{text, 0, 0},  {text, 21, 0}, {text, 1, 1},  {text, 18, 1}, {text, 19, 2},
                 {text, 20, 3}, {mixed, 1, 2}, {mixed, 2, 3}, {mixed, 3, 1}, {mixed, 4, 2},
                 {mixed, 5, 3}, {mixed, 6, 2}, {mixed, 7, 3}, {mixed, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CharByteClass(c.text, c.position), c.expected) << c.position;
}

// Leading blanks and tabs are skipped, then a sign and digits are read until another character or
// the end of the part. A blank after the sign stops it, so "- 12" is 0. Values wrap at 32 bits:
// 4294967297 becomes 1.
TEST(PartValueTest, SignDigitsAndLimits) {
    struct Case {
        const char* text;
        int32_t start, length, expected;
    } cases[] = {
        {" -12x", 1, 5, -12},
        {"- 12", 1, 4, 0},
        {"+", 1, 1, 0},
        {"", 1, 0, 0},
        {"abc", 1, 0, 0},
        {"\t 42", 1, 4, 42},
        {"+7", 1, 2, 7},
        {"-", 1, 1, 0},
        {"/M1234567", 3, 6, 123456},
        {"/M 8000", 3, 6, 8000},
        {"123", 2, 10, 23},
        {"123", 4, 3, 0},
        {"4294967297", 1, 10, 1},
        {"2147483648", 1, 10, INT32_MIN},
        {"-2147483648", 1, 11, INT32_MIN},
        {"12 3", 1, 4, 12},
        {"99", 0, 2, 9},  // position 0 is before the text: only byte 1 is in the part
    };
    // The quotation marks make leading blanks visible in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(PartValue(c.text, c.start, c.length), c.expected) << '"' << c.text << '"';
}

// Text is 8 digits for 255 and 16 for 256, keeping leading zeros.
TEST(BitsTest, TextAndValue) {
    EXPECT_EQ(BitsText(0), "00000000");
    EXPECT_EQ(BitsText(255), "11111111");
    EXPECT_EQ(BitsText(256), "0000000100000000");
    EXPECT_EQ(BitsText(0xA005), "1010000000000101");
    EXPECT_EQ(BitsValue("1010000000000101"), 0xA005);
    // A character other than 1 still takes up a place: 4 + 0 + 1.
    EXPECT_EQ(BitsValue("1x1"), 5);
    EXPECT_EQ(BitsValue(""), 0);
    EXPECT_EQ(BitsValue("1" + std::string(31, '0')), INT32_MIN);
    EXPECT_EQ(BitsValue("1" + std::string(32, '0') + "1"), 1);  // places beyond 31 wrap away
}

TEST(CharacterTest, IndexAndWidth) {
    const std::string text =
        "a\x88\x9F"
        "b\xE0\x40";  // a, kanji, b, kanji
    struct Case {
        // Used in two senses: a byte position for CharIndexAt, a character number for CharWidthAt.
        // With 3, the byte belongs to character 2, while character 3 is the one-byte b.
        int32_t at;
        int32_t index;
        int16_t width;  // of character number `at`
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 2, 1}, {4, 3, 2},
                 {5, 4, 0}, {6, 4, 0}, {7, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CharIndexAt(text, c.at), c.index) << c.at;
        EXPECT_EQ(CharWidthAt(text, c.at), c.width) << c.at;
    }
}

// The quote characters themselves, at 2 and 7, count as outside; only the bytes between them give
// 1.
TEST(InQuotesTest, CountsQuotesBeforeThePosition) {
    const std::string text =
        "a\"b\x81\x22"
        "c\"d";  // the 22h after 81h is a second byte
    struct Case {
        int32_t position;
        int16_t expected;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 0}, {20, 0}};
    for (const Case& c : cases) EXPECT_EQ(InQuotes(c.position, text), c.expected) << c.position;
    // The quote is never closed, so the state at the end is still inside; position 20 above gives
    // 0 because its quotes are paired.
    EXPECT_EQ(InQuotes(9, "\"open"), 1);  // beyond the end: the end of the text
}

TEST(BlankControlsTest, SparesSecondBytes) {
    // The explicit length is needed because the text holds NULs; without it the string would end
    // after the first a.
    std::string text("a\0b\tc\x81\x09\x00", 8);
    BlankControls(text);
    // The 09h after 81h stays, while the final NUL, which follows a complete pair, becomes a
    // blank.
    EXPECT_EQ(text, std::string("a b c\x81\x09 ", 8));
}

}  // namespace
