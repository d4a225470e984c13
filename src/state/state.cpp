// The program-wide settings and date state, with their values at program start.
#include "state/state.h"

// These plain globals carry the settings, the selected date and the display flags between the
// start-up, the tally and the screen modes. The statistics code reads them directly and sets some
// itself, so the order of its calls matters.
int32_t MonthlyTarget = kDefaultMonthlyTarget;
int32_t BasicCharge = kDefaultBasicCharge;
int16_t TaxRate = kDefaultTaxRate;
std::string LogFileName = kDefaultLogName;
int16_t UseMachineFont = 0;
int32_t LogFileSize = 0;
int32_t DriveFreeBytes = 0;
GlyphStyle GlyphStyleA = 0, GlyphStyleB = 0, GlyphStyleC = 0, GlyphStyleD = 0;

std::string SelectedDate;
std::string TalliedDate;
int16_t SelectedDay = 0;
// Stays 0 until ShowDayAxis stores the last day the calendar accepts; until then the daily
// allowance works out as 0.
int16_t MonthLength = 0;
int16_t AltGraphs = 0;
int32_t MonthStartOffset = 0;
int16_t SaveLevel = 0;
bool TallyDrawn = true;

// A new global needs its start value here as well as above. The tally arrays and net names are
// left as they are.
void ResetProgramState() {
    MonthlyTarget = kDefaultMonthlyTarget;
    BasicCharge = kDefaultBasicCharge;
    TaxRate = kDefaultTaxRate;
    LogFileName = kDefaultLogName;
    UseMachineFont = 0;
    LogFileSize = DriveFreeBytes = 0;
    GlyphStyleA = GlyphStyleB = GlyphStyleC = GlyphStyleD = 0;
    SelectedDate.clear();
    TalliedDate.clear();
    SelectedDay = MonthLength = AltGraphs = SaveLevel = 0;
    MonthStartOffset = 0;
    TallyDrawn = true;
}
