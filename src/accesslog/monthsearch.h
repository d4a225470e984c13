// Finding a month in the access log, and the log's reads into the log window.
#pragma once

#include <cstdint>
#include <string>

// The log held open for the reads of one search or tally, from construction to destruction;
// nested ones share the handle. A log that cannot be opened reads as empty.
class LogKeptOpen {
  public:
    LogKeptOpen();
    ~LogKeptOpen();
    LogKeptOpen(const LogKeptOpen&) = delete;
    LogKeptOpen& operator=(const LogKeptOpen&) = delete;
};

// Reads count bytes of the log kept open at position into the window memory from its start
// (page 1 the drawing page); the bytes read, 0 on failure or past the end.
int32_t ReadLog(int32_t position, int32_t count);
// Reads the next count bytes of the log kept open, on from the last read's end, into the
// window memory from windowOffset; the bytes read, -1 on failure.
int32_t ReadLogOn(int32_t windowOffset, int32_t count);
// The host view of the whole window memory (page 1 the drawing page), or nullptr.
uint8_t* WindowBytes();

// File offset of the first record of the month of `key` ("YY/MM/", MonthKey), or -1 when the
// month is not in the log. A log of at most 65536 bytes is searched from its start for the
// first key, in whatever order its months stand. A longer log is taken to be in time order, as
// a terminal writes it:
// bisection over file offsets, each probe reading the first record that begins a line after
// it, narrows the month's start to one search block behind the last record of an earlier
// month; a forward read from there finds the month's first key and stops at the first record
// of a later month. A month in the log, missing or outside it thus costs about log2(size /
// 16 KB) probes of 4 KB and a block or two, the log opened once. Should that record of an
// earlier month lie within a record's reach of the key (a stray line inside the month), the
// search steps back over the month's run of records to its true start.
// Page 1 must be the drawing page; the first 32768 bytes of the window memory are cleared and
// then hold the last blocks read.
int32_t FindMonthStart(const std::string& key);
