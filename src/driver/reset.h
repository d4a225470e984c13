// The whole program's state as at its start, so that one process can run it again and again
// on fresh machines (tests, fuzz targets, benchmarks): the program-wide values, the text
// output and its regions, the page selection, the graphic text, the user glyphs' table and
// load state, the tally and the stack of saved areas. The machine is not touched; give the
// program a fresh one.
#pragma once

void ResetProgram();
