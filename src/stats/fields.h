// Number fields, date texts and the sort shared by the graphs, the reports and the driver.
#pragma once

#include <cstdint>
#include <string>

std::string FormatField(int16_t width, int32_t value, const std::string& fill);
void SplitTimeCarry(int32_t& hours, int32_t& minutes, int32_t& seconds);
// Sorts a(1) .. a(n), n = the last index; a(0) is never touched.
void SortAscending(int32_t* a, int32_t n);
// Today's date by the DOS clock, as YYYY-MM-DD.
std::string TodayDate();
// A date as YYYY-MM-DD, each part zero-filled.
std::string DateText(int32_t year, int32_t month, int32_t day);
// The decimal text of a number: a blank before it when not negative, "-" otherwise.
std::string DecimalText(int32_t value);
