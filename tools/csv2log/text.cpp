/*
 * Trims, lowers and searches the text of fields, and makes it fit for messages. Two encodings meet
 * here: FindCharacter steps through Shift-JIS and Shown through UTF-8, so text in the other
 * encoding would be split at the wrong bytes.
 */
#include "csv2log/text.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "util/strings.h"

namespace csv2log {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr size_t kShownCharacters = 80;

}  // namespace

bool IsControl(unsigned char b) {
    return b < 0x20 || b == 0x7F;
}

std::string Trim(std::string_view text) {
    const size_t a = text.find_first_not_of(kBlanks), b = text.find_last_not_of(kBlanks);
    return a == std::string_view::npos ? "" : std::string(text.substr(a, b - a + 1));
}

std::string TrimLeading(std::string_view text) {
    const size_t a = text.find_first_not_of(kBlanks);
    return a == std::string_view::npos ? "" : std::string(text.substr(a));
}

// Suits UTF-8, where no byte of a longer character is ASCII. In Shift-JIS a second byte may equal
// A..Z and would be changed.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower;
}

bool HoldsMonthKey(std::string_view text) {
    auto digit = [&text](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // Written as i + 6 <= size, since size - 6 would wrap around for a shorter text.
    for (size_t i = 0; i + 6 <= text.size(); ++i)
        if (digit(i) && digit(i + 1) && text[i + 2] == '/' && digit(i + 3) && digit(i + 4) &&
            text[i + 5] == '/')
            return true;
    return false;
}

size_t FindCharacter(std::string_view text, std::string_view bytes, bool controls) {
    for (size_t i = 0; i < text.size(); i += IsLeadByte(uint8_t(text[i])) ? 2 : 1)
        if (bytes.find(text[i]) != std::string_view::npos ||
            (controls && IsControl(uint8_t(text[i]))))
            return i;
    return std::string_view::npos;
}

// Works in two passes, because whether to cut depends on the whole width, known only after the
// first.
std::string Shown(std::string_view text) {
    // Each character (a UTF-8 sequence, or an escape) as one piece with its width, so that
    // a cut splits none.
    std::vector<std::pair<std::string, size_t>> pieces;
    size_t characters = 0;
    for (size_t i = 0; i < text.size();) {
        const uint8_t b = uint8_t(text[i]);
        size_t length = 1;
        if (IsControl(b)) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", b);
            pieces.emplace_back(escape, 4);
        } else {
            // The first byte gives the length; a stray continuation byte counts as one character,
            // and substr stops at the end of a sequence cut short.
            length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            pieces.emplace_back(text.substr(i, length), 1);
        }
        characters += pieces.back().second;
        i += length;
    }
    std::string shown;
    size_t used = 0;
    for (const auto& [piece, width] : pieces) {
        // Of 81 plain characters, 77 are kept and "..." makes 80; exactly 80 stay whole.
        if (characters > kShownCharacters && used + width > kShownCharacters - 3) {
            shown += "...";
            break;
        }
        shown += piece;
        used += width;
    }
    return shown;
}

}  // namespace csv2log
