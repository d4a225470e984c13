// The machine's characters as terminal text.
#include "frontend/terminal/glyphmap.h"

#include <locale.h>
#include <wchar.h>

namespace frontend {

std::string terminalText(TextReadBack readBack, int column, int row, int cells) {
    return fittedText(readBackText(readBack, column, row, cells), cells);
}

std::string fittedText(const std::string& text, int cells) {
    // A terminal may give a character of the wide class one column (the box pieces, many
    // symbols): a blank after it keeps the row's columns in place.
    const int columns = textColumns(text);
    if (columns == cells) return text;
    if (columns > 0 && columns < cells) return text + std::string(size_t(cells - columns), ' ');
    return cells == 2 ? "〓" : "?";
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
