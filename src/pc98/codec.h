// What the text codec's variants (codec_iconv.cpp, codec_tables.cpp) share behind the face
// of pc98.h's sjis and utf8.
#pragma once

#include <cstdint>

namespace pc98 {

// The first byte of a CP932 double-byte code. Unlike DOS's walk of names and console text
// (isLeadByte), the codec takes 80h and FDh..FFh as single bytes, as CP932 does.
constexpr bool cp932Lead(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace pc98
