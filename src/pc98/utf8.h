// UTF-8 of one character, for the text codec of builds without iconv and for its tables.
#pragma once

#include <cstdint>
#include <string>

namespace pc98 {

// Appends the UTF-8 form of `cp`, a code point of the Basic Multilingual Plane (where all of
// Shift-JIS lies), to `out`.
inline void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace pc98
