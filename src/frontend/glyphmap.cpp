// Unicode stand-ins for the machine's characters.
#include "frontend/glyphmap.h"

#include <locale.h>
#include <wchar.h>

#include <array>
#include <string_view>
#include <unordered_map>

#include "pc98/pc98.h"

namespace frontend {

namespace {

// Two-column text of 7620h..765Fh; "" where the text comes from the one-cell form.
constexpr std::array<std::string_view, 0x40> kTwoCell{
    "  ", "日", "月", "火", "水", "木", "金", "土",  // 7620h blank, 7621h.. weekdays
    "⏎ ", "↑ ", "↓ ", "→ ", "← ", "BS", "CT", "HP",  // RETURN, cursors, BS, CTRL, HELP
    "IN", "DL", "RU", "RD", "HM", "+ ", "- ", "* ",  // INS, DEL, ROLL UP/DOWN, HOME/CLR, ...
    "/ ", "= ", "KN", "0 ", "1 ", "2 ", "3 ", "4 ",  // 763Ah KANA, 763Bh.. digit keys
    "5 ", "6 ", "7 ", "8 ", "9 ", "[]", "[]", "[]",  // 7645h.. punctuation, function keys
    "[]", "SH", "FT", "[]", "[]", "[]", "↕ ", "¦ ",  // 7649h/764Ah SHIFT, triangles, bar
    "㍻", "㋿", "￥", "No", "TL", "BP", "KB", "SC",  // 7650h Heisei, Reiwa, yen, units
    "┌ ", "┐ ", "└ ", "┘ ", "├ ", "┤ ", "┼ ", "# ",  // 7658h box pieces, grid
};

// One-column text of the single-cell glyphs from 7660h: three digit sets, the triangle.
char singleCell(uint16_t jis) {
    const int k = jis & 0xFF;
    if (jis >> 8 == 0x77) return char(k);  // own font: 7700h + the ASCII character
    if (k >= 0x60 && k <= 0x69) return char('0' + k - 0x60);
    if (k >= 0x6A && k <= 0x73) return char('0' + k - 0x6A);
    if (k >= 0x74 && k <= 0x7D) return char('0' + k - 0x74);
    if (k == 0x7E) return '-';
    if (k == 0x20) return ' ';
    const std::string_view two = kTwoCell[k - 0x20];
    return two[0] >= 0x21 && two[0] <= 0x7E ? two[0] : '?';
}

// JIS X 0208 to Shift-JIS (both bytes), the codec's input.
std::string toShiftJis(uint16_t jis) {
    int j1 = jis >> 8, j2 = jis & 0xFF;
    const int s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
    const int s2 = j2 + (j1 % 2 ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E);
    return std::string{char(s1), char(s2)};
}

}  // namespace

std::string userGlyphText(uint16_t jis, bool twoCells) {
    const int k = jis & 0xFF;
    if (jis >> 8 == 0x76 && k < 0x60 && twoCells) return std::string(kTwoCell[k - 0x20]);
    const std::string one(1, singleCell(jis));
    return twoCells ? one + " " : one;
}

std::string jisText(uint16_t jis) {
    static std::unordered_map<uint16_t, std::string> known;
    if (auto it = known.find(jis); it != known.end()) return it->second;
    std::string text = pc98::utf8(toShiftJis(jis));
    if (text == "\xEF\xBF\xBD") text.clear();
    return known[jis] = text;
}

int textColumns(const std::string& utf8) {
    static const locale_t utf8Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    const locale_t before = uselocale(utf8Locale);
    int columns = 0;
    mbstate_t state{};
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        wchar_t wc;
        const size_t n = mbrtowc(&wc, p, size_t(end - p), &state);
        if (n == 0 || n > size_t(end - p)) break;
        const int w = wcwidth(wc);
        if (w < 0) {
            columns = 0;
            break;
        }
        columns += w;
        p += n;
    }
    uselocale(before);
    return columns;
}

}  // namespace frontend
