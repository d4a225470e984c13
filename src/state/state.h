// The program-wide settings and date state.
#pragma once

#include <cstdint>
#include <string>

#include "textscreen/textscreen.h"

// The settings when the command line gives none.
constexpr int32_t kDefaultMonthlyTarget = 10000;
constexpr int32_t kDefaultBasicCharge = 5000;
constexpr int16_t kDefaultTaxRate = 3;
constexpr const char* kDefaultLogName = "QOB.LOG";

// Settings, written once by the start-up.
extern int32_t MonthlyTarget;  // yen, "/M"
extern int32_t BasicCharge;    // yen, "/B"
extern int16_t TaxRate;        // percent, "/T"
extern std::string LogFileName;
extern int16_t UseMachineFont;  // 0 or -1, "/F"
extern int32_t LogFileSize;
extern int32_t DriveFreeBytes;
extern GlyphStyle GlyphStyleA, GlyphStyleB, GlyphStyleC, GlyphStyleD;

// Date and display state.
extern std::string SelectedDate;  // YYYY-MM-DD
extern std::string TalliedDate;
extern int16_t SelectedDay;
extern int16_t MonthLength;
extern int16_t AltGraphs;  // 0 day, -1 month in the right-hand panel
extern int32_t MonthStartOffset;
extern int16_t SaveLevel;
// Whether the month tally draws what the screen shows of it (its progress, the day axis, the
// graphs, the ranking); a report, which wants only the tally's figures, turns it off.
extern bool TallyDrawn;

// Back to the values of program start (tests).
void ResetProgramState();
