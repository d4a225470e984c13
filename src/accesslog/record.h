// The access log's record format: month key, the record scan, the fields.
#pragma once

#include <cstdint>
#include <string>

#include "accesslog/accesslog.h"

std::string MonthKey(const std::string& selectedDate);  // "YY/MM/"
// Searches the key in the 256 window bytes from pos (page 1 must be the drawing page).
bool FindNextRecord(const std::string& key, int32_t pos, int32_t& newPos,
                    std::string& recordText);
LogRecord ParseRecord(const std::string& recordText);
