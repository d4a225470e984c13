// The Shift-JIS and UTF-8 conversions on arbitrary bytes: Shift-JIS always gives well-formed
// UTF-8, and that UTF-8 comes back from Shift-JIS as it was, but for the characters that
// had no code (U+FFFD), which come back as "?".
#include <string>
#include <string_view>

#include "pc98/pc98.h"
#include "support/harness.h"

namespace {

using fuzzing::Check;

// Whether `s` is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool WellFormed(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = uint8_t(s[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        uint32_t c = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto t = uint8_t(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            c = c << 6 | (t & 0x3F);
        }
        static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

// `utf8` with each U+FFFD as "?".
std::string Unknown(std::string_view utf8) {
    constexpr std::string_view kUnknown = "\xEF\xBF\xBD";
    std::string out;
    size_t at = 0;
    for (size_t next; (next = utf8.find(kUnknown, at)) != std::string_view::npos;
         at = next + kUnknown.size())
        out.append(utf8.substr(at, next - at)) += '?';
    return out.append(utf8.substr(at));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = pc98::utf8(bytes);
    Check(WellFormed(text));
    Check(pc98::utf8(pc98::sjis(text)) == Unknown(text));
    pc98::sjis(bytes);  // the same bytes read as UTF-8, well-formed or not
    return 0;
}
