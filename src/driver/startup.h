// Start-up: the command line and settings, then the display set-up and title screen.
#pragma once

void ReadCommandLine();  // first stage; may end the program
void SetUpDisplay();     // second stage: display set-up and title screen
