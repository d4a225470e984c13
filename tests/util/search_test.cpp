// FindText with its quote, comma and double-byte rules; MatchingBracket; FindLastText.
#include <gtest/gtest.h>

#include "util/strings.h"

namespace {

// Positions count bytes from 1, and 0 means no match. Quoted text is skipped for a one-byte
// pattern, yet the double-byte pattern between quotes is found at 2. A comma counts only outside
// parentheses: in "f(a,b),c" the one at 4 is passed over and 7 returned.
TEST(FindTextTest, Rules) {
    struct Case {
        const char* what;
        // Overlapping matches count separately: in "aaaa" the third "aa" starts at 3, and a fourth
        // gives 0.
        int32_t n, start;
        // Literals are split after \x41 because a hex escape would swallow a following A or c as
        // another digit.
        std::string text, pattern;
        // Counted from the beginning of the text, not from start: searching "/T1 /T2" from 5 gives
        // 5.
        int32_t expected;
    } cases[] = {
        {"first", 1, 1, "/M20000 /T5", "/T", 9},
        {"from start", 1, 10, "/T1 /T2", "/T", 0},
        {"start at match", 1, 5, "/T1 /T2", "/T", 5},
        {"second overlapping", 2, 1, "aaaa", "aa", 2},
        {"third overlapping", 3, 1, "aaaa", "aa", 3},
        {"too many", 4, 1, "aaaa", "aa", 0},
        {"n 0", 0, 1, "aaaa", "a", 0},
        {"start 0", 1, 0, "abc", "a", 0},
        {"start past end", 1, 4, "abc", "c", 0},
        {"empty pattern", 1, 1, "abc", "", 0},
        {"between quotes", 1, 1, "a\"[x]\"b", "[", 0},
        {"after quotes", 1, 1, "\"?\" ?", "?", 5},
        {"opening quote itself", 1, 1, "\"a\"", "a", 0},
        {"quote pattern", 1, 1, "x\"a\"", "\"a", 2},
        {"second byte", 1, 1,
         "\x83\x41"
         "A",
         "A", 3},
        {"second byte only", 1, 1, "\x83\x41", "A", 0},
        {"one-byte lead pattern", 1, 1, "\x83\x41", "\x83", 0},
        {"double-byte pattern", 1, 1,
         "ab\x83\x41"
         "c",
         "\x83\x41"
         "c",
         3},
        {"double-byte in quotes", 1, 1, "\"\x83\x41\"", "\x83\x41", 2},
        {"reaches past end", 1, 1, "abcab", "abc", 1},
        {"later reaches past end", 2, 1, "abcab", "abc", 0},
        {"comma inside parentheses", 1, 1, "f(a,b),c", ",", 7},
        {"comma nested", 1, 1, "(a,(b,c),d),e", ",", 12},
        {"no closing parenthesis", 1, 1, "(a,b", ",", 0},
        {"comma before parenthesis", 1, 1, "a,(b,c)", ",", 2},
        {"parentheses only for commas", 1, 1, "(a;b)", ";", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindText(c.n, c.start, c.text, c.pattern), c.expected) << c.what;
}

// The character at position selects its partner, and one without a separate partner, such as x or
// a quote, pairs with its next occurrence. Nested pairs raise the depth, so "(a(b)c)" gives 7 from
// 1 but 5 from 3.
TEST(MatchingBracketTest, PairsDepthAndQuotes) {
    struct Case {
        std::string text;
        // Both count from 1; an unclosed bracket or a position outside the text gives 0.
        int32_t position, expected;
    } cases[] = {
        {"(a)", 1, 3},
        {"(a(b)c)", 1, 7},
        {"(a(b)c)", 3, 5},
        {"{x}", 1, 3},
        {"[x]", 1, 3},
        {"<x>", 1, 3},
        {"\xA2x\xA3", 1, 3},
        {"(\")\")", 1, 5},
        {"\"ab\"c\"", 1, 4},
        {"'a\"'\"'", 1, 6},
        {"(\x81)x)", 1, 5},  // the ")" after 81h is its
                             // second byte
        {"(ab", 1, 0},
        {"(a)", 0, 0},
        {"(a)", 4, 0},
        {"xax", 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchingBracket(c.position, c.text), c.expected) << c.text << " @" << c.position;
}

// Quotes play no part in these cases. In "ababab" the match at 1 uses up four bytes, and the
// remaining "ab" is too short, so the overlapping match at 3 is not reported.
TEST(FindLastTextTest, PlainScanWithLimit) {
    struct Case {
        // The last byte a match may occupy, with -1 for no limit: "ab" in "xxab" ends at 4, so
        // limit 3 rejects it.
        int32_t limit;
        std::string text, pattern;
        int32_t expected;
    } cases[] = {
        {-1, "a.b.c", ".", 4},     {3, "a.b.c", ".", 2}, {100, "a.b.c", ".", 4},
        {0, "a.b.c", ".", 0},      {-1, "", ".", 0},     {-1, "abc", "", 0},
        {-1, "ababab", "abab", 1},  // the scan goes on behind a match
        {-1, "aab", "ab", 2},       // the byte that failed starts again
        {-1, "aaab", "aab", 0},     // no step back further than that byte
        {4, "xxab", "ab", 3},      {3, "xxab", "ab", 0},
    };
    // The limit is printed because several rows differ in nothing else.
    for (const Case& c : cases)
        EXPECT_EQ(FindLastText(c.limit, c.text, c.pattern), c.expected)
            << c.text << " / " << c.pattern << " limit " << c.limit;
}

}  // namespace
