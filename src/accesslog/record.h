// The access log's record format: month key, the record scan, the fields.
#pragma once

#include <cstdint>
#include <string>

#include "accesslog/accesslog.h"

constexpr int32_t kRecordSearchBytes = 256;  // bytes searched for the next record's key
// How far behind the first byte of a record the next one may begin and still be found.
constexpr int32_t kRecordReach = kRecordSearchBytes - 6 + 1;

std::string MonthKey(const std::string& selectedDate);  // "YY/MM/"
// Searches the key in the 256 window bytes from pos (page 1 must be the drawing page).
bool FindNextRecord(const std::string& key, int32_t pos, int32_t& newPos, std::string& recordText);
LogRecord ParseRecord(const std::string& recordText);

// The same scan with the window's host view at hand (page 1 the drawing page): on a match
// the record begins at window[newPos - 1] and takes recordLength bytes.
bool FindWindowRecord(const uint8_t* window, const std::string& key, int32_t pos, int32_t& newPos,
                      int32_t& recordLength);
// ParseRecord into a record whose strings keep their storage (the tally's loop).
void ReadRecordFields(const std::string& recordText, LogRecord& record);
