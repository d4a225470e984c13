// Graphics pages and the run-length coded screen-area store in graphics page 1.
#pragma once

#include <cstdint>

void SetDrawPage(int16_t page);     // port A6h
void SetDisplayPage(int16_t page);  // port A4h
// argument 0: the recorded display page; 1..60: the recorded drawing page.
int16_t PageRecord(int16_t which);
// mode bits 0..3 planes B R G I, 4 text codes, 5 attributes, 6 restore at a new place,
// 7 save. segment in: where the store lies; after a save: the first segment after it.
// size out: the store's size rounded to 16 (0 after a restore or without signature).
void ScreenAreaStore(int16_t mode, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                     uint16_t& segment, uint16_t& size);
// n times about 0.2 ms, stopping early when a key stroke waits.
void WaitTicks(int16_t n);
void ResetPages();  // tests
