// Small procedures shared by the driver and the graphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

std::string FormatField(int16_t width, int32_t value, const std::string& fill);
void SplitTimeCarry(int32_t& hours, int32_t& minutes, int32_t& seconds);
// Sorts a(1) .. a(n), n = the last index; a(0) is never touched.
void SortAscending(int32_t* a, int32_t n);
// The area stack in graphics page 1 from paragraph B801h; y2 = 0 restores.
void SaveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
inline void RestoreArea() {
    SaveArea(0, 0, 0, 0);
}
extern std::array<uint16_t, 11> SaveStack;
// One line of Shift-JIS text on the console (DOS standard output), ended by CR LF.
void ConsoleLine(const std::string& text);
// Ends the program through DOS with an exit status.
[[noreturn]] void EndProgram(uint8_t status);
// Today's date by the DOS clock, as YYYY-MM-DD.
std::string TodayDate();
// A date as YYYY-MM-DD, each part zero-filled.
std::string DateText(int32_t year, int32_t month, int32_t day);
// The decimal text of a number: a blank before it when not negative, "-" otherwise.
std::string DecimalText(int32_t value);
