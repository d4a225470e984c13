// Searches in the program's strings: Shift-JIS and quote aware, bracket pairs, last match.
#include <cstring>

#include "util/strings.h"

namespace {

// The closing partner of an opening character; any other character is its own partner.
uint8_t PartnerOf(uint8_t open) {
    switch (open) {
        case '(':
            return ')';
        case '{':
            return '}';
        case '[':
            return ']';
        case '<':
            return '>';
        case 0xA2:
            return 0xA3;  // half-width corner brackets
        default:
            return open;
    }
}

}  // namespace

// Walks whole characters, so start must be the first byte of one. Quotes are tracked from start
// on; one opened before it goes unseen. After a match that is not yet the n-th the walk moves on
// by one character, so matches may overlap.
int32_t FindText(int32_t n, int32_t start, const std::string& text, const std::string& pattern) {
    const int32_t length = int32_t(text.size());
    const int32_t patternLength = int32_t(pattern.size());
    if (n < 1 || start < 1 || start > length || patternLength == 0) return 0;
    const uint8_t first = uint8_t(pattern[0]);
    int32_t count = 0;
    bool inQuotes = false;
    int32_t p = start;
    while (p <= length) {
        uint8_t c = uint8_t(text[p - 1]);
        bool tryMatch;
        int32_t step = 1;
        if (IsLeadByte(c)) {
            step = 2;
            tryMatch = patternLength > 1 && c == first && p < length && text[p] == pattern[1];
        } else {
            // A pattern that begins with a quote turns quote tracking off, as its own first byte
            // would otherwise open a stretch where nothing is tried.
            if (first != '"' && c == '"') inQuotes = !inQuotes;
            if (first != '"' && inQuotes) {
                tryMatch = false;
            } else if (c == '(' && first == ',') {
                // A search for a comma jumps over a bracketed group. In a(b,c),d the bracket at 2
                // closes at 6, the step is 5, and the comma found is the one at 7. A bracket
                // without a partner ends the search.
                int32_t close = MatchingBracket(p, text);
                if (close == 0) return 0;
                tryMatch = false;
                step = close - p + 1;
            } else {
                tryMatch = c == first;
            }
        }
        if (tryMatch) {
            // Later positions leave even less room for the pattern, so the search can end here.
            if (p + patternLength - 1 > length) return 0;
            if (std::memcmp(text.data() + p - 1, pattern.data(), patternLength) == 0 &&
                ++count == n)
                return p;
        }
        p += step;
    }
    return 0;
}

int32_t MatchingBracket(int32_t position, const std::string& text) {
    const int32_t length = int32_t(text.size());
    if (position < 1 || position > length) return 0;
    const uint8_t open = uint8_t(text[position - 1]);
    if (IsLeadByte(open)) return 0;  // double-byte characters are stepped over, never met
    const uint8_t partner = PartnerOf(open);
    const bool openIsQuote = open == '"' || open == '\'';
    int depth = 1;
    bool inQuotes = false;
    for (int32_t p = position + 1; p <= length;) {
        uint8_t c = uint8_t(text[p - 1]);
        if (IsLeadByte(c)) {
            p += 2;
            continue;
        }
        // The partner is tested before the quote, so an opening double quote ends at the next one
        // instead of starting a quoted stretch.
        if (c == partner && !inQuotes) {
            if (--depth == 0) return p;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == open && !openIsQuote) {
            ++depth;
        }
        ++p;
    }
    return 0;
}

int32_t FindLastText(int32_t limit, const std::string& text, const std::string& pattern) {
    const size_t patternLength = pattern.size();
    if (text.empty() || patternLength == 0) return 0;
    // A negative limit, or one past the end, means the whole text; otherwise a match must end
    // within the first limit bytes.
    size_t end = limit < 0 || size_t(limit) > text.size() ? text.size() : size_t(limit);
    int32_t last = 0;
    size_t matched = 0;  // bytes of the pattern matched so far
    for (size_t i = 0; i < end;) {
        if (text[i] == pattern[matched]) {
            if (++matched == patternLength) {
                // i is the 0-based index of the last matching byte: a two-byte pattern that ends
                // at i = 4 starts at 1-based position 4.
                last = int32_t(i + 2 - patternLength);
                matched = 0;
            }
            ++i;
        } else if (matched > 0) {
            matched = 0;  // try the byte that failed as a new start
        } else {
            ++i;
        }
    }
    return last;
}
