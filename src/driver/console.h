// The console and the end of the program, through MS-DOS.
#pragma once

#include <cstdint>
#include <string>

// One line of Shift-JIS text on the console (DOS standard output), ended by CR LF.
void ConsoleLine(const std::string& text);
// Ends the program through DOS with an exit status.
[[noreturn]] void EndProgram(uint8_t status);
