// The machine's text codec: the tables zuvel-sjistable makes at build time from
// codec_iconv.cpp, the C library's CP932, so that they convert alike; a run then loads no
// conversion module, and the page, whose C library has no CP932, converts the same.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "pc98/codec.h"
#include "pc98/pc98.h"
#include "pc98/sjistable.inc"
#include "pc98/utf8.h"

namespace pc98 {

namespace {

// The code point of the UTF-8 sequence at the start of `s` and its length; kNone for a
// sequence that is not well formed (its length then as its lead byte says, at most what is
// left), or one beyond the Basic Multilingual Plane, where Shift-JIS has nothing.
uint32_t decodeUtf8(std::string_view s, size_t& length) {
    const auto lead = uint8_t(s[0]);
    length = std::min(s.size(), size_t(lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1));
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead >= 0xF0 || length < (lead >= 0xE0 ? 3u : 2u)) return kNone;
    uint32_t cp = lead & (lead >= 0xE0 ? 0x0F : 0x1F);
    for (size_t k = 1; k < length; ++k) {
        if ((uint8_t(s[k]) & 0xC0) != 0x80) return kNone;
        cp = cp << 6 | (s[k] & 0x3F);
    }
    return cp;
}

}  // namespace

// Characters Shift-JIS lacks become "?".
std::string sjis(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        if (uint8_t(utf8[i]) < 0x80) {  // ASCII is itself in CP932: no look in the table
            out += utf8[i++];
            continue;
        }
        size_t length = 1;
        const uint32_t cp = decodeUtf8(utf8.substr(i), length);
        i += length;
        const auto* entry =
            std::lower_bound(std::begin(kEncode), std::end(kEncode), cp,
                             [](const uint16_t(&e)[2], uint32_t c) { return e[0] < c; });
        if (cp == kNone || entry == std::end(kEncode) || (*entry)[0] != cp) {
            out += '?';
            continue;
        }
        if ((*entry)[1] > 0xFF) out += char((*entry)[1] >> 8);
        out += char((*entry)[1] & 0xFF);
    }
    return out;
}

// Codes CP932 lacks (among them the user-defined EBxxh) become one U+FFFD each.
std::string utf8(std::string_view shiftJis) {
    std::string out;
    for (size_t i = 0; i < shiftJis.size();) {
        const auto b = uint8_t(shiftJis[i]);
        uint32_t cp = kSingle[b];
        size_t length = 1;
        if (cp932Lead(b) && i + 1 < shiftJis.size()) {
            length = 2;
            const auto trail = uint8_t(shiftJis[i + 1]);
            cp = trail >= 0x40 && trail <= 0xFC
                     ? kDouble[b < 0xE0 ? b - 0x81 : b - 0xC1][trail - 0x40]
                     : kNone;
        }
        i += length;
        appendUtf8(out, cp == kNone ? 0xFFFD : cp);
    }
    return out;
}

}  // namespace pc98
