// The access log: its window in memory and the parsed record.
#pragma once

#include <cstdint>
#include <string>

#include "pc98/pc98.h"

// The log window: 65536 bytes at A800:0000 while graphics page 1 is the drawing page.
constexpr uint16_t kLogWindowSegment = pc98::map::kPlaneBSegment;
constexpr int32_t kLogWindowBytes = 65536;

struct LogRecord {
    int16_t day = 0;
    int16_t startHour = 0;
    int32_t durationSeconds = 0;
    int32_t chargeYen = 0;
    std::string netName;   // at most 20 bytes
    std::string dateText;  // YYMMDD and two blanks
};
