// Raw memory: FindBytes across segments and banks, LineFromMemory, words, the pair stack.
#include <gtest/gtest.h>

#include "pc98/pc98.h"
#include "support/fixture.h"
#include "util/strings.h"

namespace {

using MemoryTest = testing_support::MachineTest;

void Put(uint32_t address, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) pc98::poke(address + uint32_t(i), uint8_t(bytes[i]));
}

TEST_F(MemoryTest, FindBytesKeepsTheWholeKeyInside) {
    // A key that ends on the last byte of a 16384-byte block is found, one that would
    // reach one byte further is not.
    const std::string key = "95-03-";
    struct Case {
        int32_t keyIndex;  // 1-based index where the key is put
        int32_t expected;
    } cases[] = {{16379, 16379}, {16380, 0}, {1, 1}};
    for (const Case& c : cases) {
        for (uint32_t i = 0; i < 16400; ++i) pc98::poke(pc98::map::kPlaneB + i, 'x');
        Put(pc98::map::kPlaneB + uint32_t(c.keyIndex) - 1, key);
        EXPECT_EQ(FindBytes(1, 0xA800, 0, 16384, key), c.expected) << c.keyIndex;
    }
}

TEST_F(MemoryTest, FindBytesCountsOverlappingOccurrences) {
    struct Case {
        int32_t n, length;
        std::string pattern;
        int32_t expected;
    } cases[] = {{1, 4, "aa", 1}, {2, 4, "aa", 2}, {3, 4, "aa", 3},  {4, 4, "aa", 0},
                 {0, 4, "aa", 0}, {1, 0, "a", 0},  {1, 4, "", 0},    {1, 1, "aa", 0},
                 {1, 4, "ab", 0}, {1, 5, "ab", 4}, {1, 4, "aaaa", 1}};
    for (uint32_t base : {0x20000u, pc98::map::kPlaneB}) {  // flat memory and a graphics plane
        Put(base, "aaaab");
        for (const Case& c : cases)
            EXPECT_EQ(FindBytes(c.n, uint16_t(base >> 4), 0, c.length, c.pattern), c.expected)
                << std::hex << base << std::dec << " n " << c.n << " " << c.pattern;
    }
}

TEST_F(MemoryTest, FindBytesCountsMatchesOfPatternsWithPunctuationInside) {
    // Patterns whose rarest-looking byte is not their first: every start is still counted
    // once, in order, and never before the stretch or with a byte past its end.
    struct Case {
        int32_t n, length;
        std::string pattern;
        int32_t expected;
    } cases[] = {{1, 8, "a-a", 2}, {2, 8, "a-a", 4}, {3, 8, "a-a", 0}, {2, 5, "a-a", 0},
                 {1, 8, "-a-", 1}, {3, 8, "-a-", 5}, {4, 8, "-a-", 0}, {1, 8, "b\r", 0},
                 {1, 9, "b\r", 8}, {1, 8, "a-b", 6}};
    for (uint32_t base : {0x20000u, pc98::map::kPlaneB}) {
        Put(base, "-a-a-a-b\r");
        for (const Case& c : cases)
            EXPECT_EQ(FindBytes(c.n, uint16_t(base >> 4), 0, c.length, c.pattern), c.expected)
                << std::hex << base << std::dec << " n " << c.n << " " << c.pattern;
    }
}

TEST_F(MemoryTest, FindBytesRunsAcrossSegmentsAndBanks) {
    // From the last conventional byte into the graphics planes: not one host stretch.
    Put(0x9FFFE, "ab");
    Put(pc98::map::kPlaneB - 2, "cd");  // the text and gap memory before the planes
    Put(pc98::map::kPlaneB, "ef");
    EXPECT_EQ(FindBytes(1, 0xA7FF, 0x000E, 4, "def"), 2);
    EXPECT_EQ(FindBytes(1, 0x9FFF, 0x000E, 4, "ab"), 1);
    // Within the 64 KB log window, over the plane boundary B to R at offset 8000h.
    Put(pc98::map::kPlaneB + 0x7FFE, "KEY!");
    EXPECT_EQ(FindBytes(1, 0xA800, 0x7000, 0x2000, "KEY!"), 0x0FFF);
    // Offsets beyond FFFFh of the segment go on linearly.
    Put(0x2FFFF, "xy");
    EXPECT_EQ(FindBytes(1, 0x2000, 0xFFF0, 0x20, "xy"), 0x10);
}

TEST_F(MemoryTest, LineFromMemoryStopsAtLineEndsAndTheSegmentEnd) {
    struct Case {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"\r\nabc", ""},
        {"abc\r\n", "abc"},
        {"ab\ncd", "ab"},
        {std::string("ab\0cd", 5), "ab"},
        {"\x82\x0D"
         "c\r",
         "\x82\x0D"
         "c"},  // a second byte is taken unchecked
        {std::string("\x82\x00"
                     "d\n",
                     4),
         std::string("\x82\x00"
                     "d",
                     3)},
    };
    for (const Case& c : cases) {
        Put(0x30000, c.bytes);
        EXPECT_EQ(LineFromMemory(0x3000, 0), c.expected);
    }
    // No end byte before offset FFFFh: the line ends with the segment.
    for (uint32_t i = 0; i < 0x20; ++i) pc98::poke(pc98::map::kPlaneB + 0xFFF0 + i, 'z');
    EXPECT_EQ(LineFromMemory(0xA800, 0xFFF0), std::string(16, 'z'));
    Put(0x4FFFE,
        "q\x82"
        "r");  // a lead byte on the last offset
    EXPECT_EQ(LineFromMemory(0x4000, 0xFFFE), "q\x82");
}

TEST_F(MemoryTest, WordsAndCopies) {
    CopyToMemory(0x2000, 0x0010, "AB\0C");
    EXPECT_EQ(pc98::peek(0x20010), 'A');
    EXPECT_EQ(PeekWord(0x2000, 0x0010), 0x4241);
    PokeWord(0x2001, 0x0000, 0xBEEF);
    EXPECT_EQ(pc98::peek(0x20010), 0xEF);
    EXPECT_EQ(pc98::peek(0x20011), 0xBE);
    EXPECT_EQ(PeekWord(0x2000, 0x0010), 0xBEEF);
}

TEST_F(MemoryTest, PairStackHoldsTenAndNeverReachesPast) {
    for (int16_t i = 1; i <= 12; ++i) PushPair(i, int16_t(-i));  // the 11th and 12th are dropped
    int16_t a = 0, b = 0;
    for (int16_t i = 10; i >= 1; --i) {
        PopPair(a, b);
        EXPECT_EQ(a, i);
        EXPECT_EQ(b, -i);
    }
    a = 77, b = 88;
    PopPair(a, b);  // empty: left as they were
    EXPECT_EQ(a, 77);
    EXPECT_EQ(b, 88);
}

}  // namespace
