// Key sense: which keys of a group are held, through the keyboard BIOS.
#pragma once

#include <cstdint>
#include <string>

int16_t KeySense(int16_t group, int16_t mask);  // (reading 1 OR reading 2) AND mask
void SetKeyboardFlag(int16_t state);            // 0 sets bit 5 of 0000:0500h, else clears it
void ResetKeyboard();

// Further operations of the module, which the program does not call: kept so that the
// module's library is whole.
void FlushKeyBuffer();
void PutKeyWords(const std::string& words);  // up to 16 words, low byte first
int16_t FirstKeyCode();
void SetKeyLamps(int16_t caps, int16_t kana);
int16_t KeyboardType();  // 80h: the newer keyboard (answers A0h, 80h); 0: the older one
int16_t MachineType();   // 0 normal resolution, 1 high resolution
// Japanese input front ends: which of the five is present (0: none), switch it.
int16_t FindInputFrontEnd();
void SwitchInputFrontEnd(int16_t on);
