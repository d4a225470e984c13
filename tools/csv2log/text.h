// Text helpers of zuvel-csv2log: blanks, the Shift-JIS characters of a log's names, and the
// way a field stands in a message.
#pragma once

#include <string>
#include <string_view>

namespace csv2log {

// The control bytes, which no name or telephone number may hold: 00h..1Fh and 7Fh.
bool IsControl(unsigned char b);
// Without the blanks and tabs at its start (Leading), or at both ends.
std::string Trim(std::string_view text);
std::string TrimLeading(std::string_view text);
// ASCII letters in lower case, every other byte as it is.
std::string Lower(std::string_view text);

// Whether `text` holds two digits, '/', two digits, '/': what starts a record in a log. ZUVEL
// looks for it byte by byte, but no byte of a two-byte character is a digit or '/'.
bool HoldsMonthKey(std::string_view text);
// The first one-byte character of Shift-JIS `text` that is one of `bytes` (or, with
// `controls`, a control byte), character by character as ZUVEL reads names (a second byte
// such as the 5Bh of ー is part of its character); npos when none is.
size_t FindCharacter(std::string_view text, std::string_view bytes, bool controls = false);

// A field of UTF-8 text as a message shows it: each control byte as \xHH, at most 80
// characters (a longer one cut, ending in "...").
std::string Shown(std::string_view text);

}  // namespace csv2log
