// The stack of saved screen areas.
#pragma once

#include <array>
#include <cstdint>

// The area stack in graphics page 1 from paragraph B801h; y2 = 0 restores.
void SaveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
inline void RestoreArea() {
    SaveArea(0, 0, 0, 0);
}
extern std::array<uint16_t, 11> SaveStack;
