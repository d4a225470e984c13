// The modes of ShowStatistics, each in its own file, and what they share.
#pragma once

#include <cstdint>
#include <string>

void ShowBudget();                 // mode 0
void WriteBillLines();             // the month's bill, rows 5..7 (modes 9, 10)
void ShowBreakdown(int16_t mode);  // modes 9 (day) and 10 (month)
void ShowRanking(int16_t mode);    // modes 7 (day) and 8 (month)
// modes::kDayHours and modes::kMonthHours; the mode number is the curve's colour too: 5
// cyan for the day, 6 yellow for the month.
void ShowHourGraph(int16_t mode);
void ShowDayAxis();  // mode 1
void ShowDayBars();  // mode 20

// Each blank becomes the full-width blank and each digit the full-width digit.
std::string FullWidthDigits(const std::string& text);
// Whether SelectedDate is today's date by the DOS clock.
bool SelectedIsToday();
// The two-digit month of SelectedDate.
int32_t SelectedMonth();
