/*
 * Puts the program's state back to its start by calling the reset of each module that holds some,
 * in turn.
 */
#include "driver/reset.h"

#include "accesslog/tally.h"
#include "graphics/graphictext.h"
#include "graphics/pages.h"
#include "state/state.h"
#include "textscreen/glyphs.h"
#include "textscreen/output.h"
#include "textscreen/region.h"

void ResetProgram() {
    ResetProgramState();
    ResetTextOutput();
    ResetRegions();
    ResetPages();
    ResetGraphicText();
    ResetUserGlyphs();
    ClearTally();
}
