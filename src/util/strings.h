// String and memory-search operations on the program's byte strings (Shift-JIS text).
// Positions are 1-based; 0 means nothing was found. Memory stretches are segment:offset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

int16_t IncrementVar(int16_t& v);
int16_t DecrementVar(int16_t& v);
// 1-based index of the n-th occurrence of pattern in the stretch (occurrences may overlap;
// the whole pattern must lie inside the stretch), or 0. The stretch may cross a 64 KB
// segment boundary.
int32_t FindBytes(int32_t n, uint16_t segment, uint16_t offset, int32_t length,
                  const std::string& pattern);
// The same search in host bytes already at hand (a host view of machine memory).
int32_t FindHostBytes(int32_t n, const uint8_t* bytes, int32_t length, const std::string& pattern);
// The byte of a pattern that these searches look for first with memchr: its first control
// or punctuation byte, as text holds far fewer of those than digits, letters and blanks (a
// month key "YY/MM/" is found by its first "/", a line start by its CR), else its first.
size_t PatternAnchor(std::string_view pattern);
// Shift-JIS and quote aware search from position start; see the comma and bracket rules.
int32_t FindText(int32_t n, int32_t start, const std::string& text, const std::string& pattern);
int32_t MatchingBracket(int32_t position, const std::string& text);
// 0 outside the text, 1 single-byte character, 2 first byte, 3 second byte of a double-byte one.
int16_t CharByteClass(std::string_view text, int32_t position);
// Decimal value of bytes start .. start + length - 1 (blanks and tabs skipped, one sign).
int32_t PartValue(std::string_view text, int32_t start, int32_t length);
// The bytes from segment:offset up to the first CR, LF or NUL, never past offset FFFFh of
// the segment (the memory the caller names).
std::string LineFromMemory(uint16_t segment, uint16_t offset);

// The two decimal digits of 0..99, a leading zero kept.
std::string TwoDigitText(int value);
void CopyToMemory(uint16_t segment, uint16_t offset, const std::string& text);
uint16_t PeekWord(uint16_t segment, uint16_t offset);

// Further routines of the library, which the program does not call: kept so that the
// library is whole.
std::string BitsText(uint16_t v);
int32_t BitsValue(const std::string& text);
int32_t FindLastText(int32_t limit, const std::string& text, const std::string& pattern);
int32_t CharIndexAt(const std::string& text, int32_t position);
int16_t CharWidthAt(const std::string& text, int32_t n);
int16_t InQuotes(int32_t position, const std::string& text);
void BlankControls(std::string& text);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
void PushPair(int16_t a, int16_t b);
void PopPair(int16_t& a, int16_t& b);

// The Shift-JIS lead-byte test every character walk uses.
constexpr bool IsLeadByte(uint8_t b) {
    return (b >= 0x80 && b <= 0x9F) || b >= 0xE0;
}
