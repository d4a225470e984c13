// Start-up: the command line and settings, then the display set-up and title screen.
#pragma once

#include <string>

void ReadCommandLine();  // first stage; may end the program
// The log file the command line names (LogFileName as the first stage sets it), read
// without acting on the command line; for the launcher's messages and the window's title.
std::string CommandLineLogName();
void SetUpDisplay();  // second stage: display set-up and title screen
// The title row's log size and free drive space (LogFileSize, DriveFreeBytes), in the glyph
// style and attribute the caller sets; over a longer text shown before, blanks.
void ShowLogSize();
