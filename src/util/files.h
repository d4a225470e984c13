// File and drive operations through MS-DOS: 32-bit sizes and offsets, memory anywhere.
#pragma once

#include <cstdint>
#include <string>

#include "pc98/pc98.h"

// The DOS work areas of the library and the start-up, in the program's conventional memory:
// segment kDosWorkSegment, offset 0000h name buffer (128 bytes, names of up to 127 bytes),
// 0080h disk transfer area of GetFileSize, 00C0h that of FindDirEntry (43 bytes each),
// 0100h..01FFh console text of the start-up.
constexpr uint16_t kDosWorkSegment = pc98::map::kDosWorkSegment;
constexpr uint16_t kConsoleTextOffset = 0x0100;
constexpr uint16_t kConsoleTextBytes = 0x0100;

int32_t GetFileSize(const std::string& name);  // 0 when no file matches
int32_t ReadFileBlock(const std::string& name, uint16_t bufferOffset, uint16_t bufferSegment,
                      const int32_t& position, int32_t& count);
// A file kept open for reading while many blocks are read from it (the reads of one month
// search): OpenForReading gives its DOS handle, or -1 when it cannot be opened; ReadOpenFile
// reads count bytes at position into memory and gives the bytes read, 0 on any failure (also
// for the handle -1); OpenFileLength gives the file's length (0 on failure); CloseOpenFile
// lets it go (nothing for -1). ReadOpenFileOn reads on from where the last read ended,
// without a seek: the bytes read, -1 on failure.
int32_t OpenForReading(const std::string& name);
int32_t ReadOpenFile(int32_t handle, uint16_t bufferOffset, uint16_t bufferSegment,
                     int32_t position, int32_t count);
int32_t ReadOpenFileOn(int32_t handle, uint16_t bufferOffset, uint16_t bufferSegment,
                       int32_t count);
int32_t OpenFileLength(int32_t handle);
void CloseOpenFile(int32_t handle);
int32_t WriteFileBlock(const std::string& name, uint16_t bufferOffset, uint16_t bufferSegment,
                       const int32_t& position, int32_t& count);
// status: 0 ready, 1 write-protected, 2 no disk, 3 no such drive, else a disk BIOS status.
void GetDriveSpace(int16_t& drive, int32_t& freeBytes, int32_t& totalBytes, int16_t& status);
// attributes bit 6: find the next entry; out: the entry's attribute byte, 80h when none.
void FindDirEntry(int16_t& attributes, std::string& name, std::string& date, std::string& time,
                  int32_t& size);
uint32_t WordToLong(uint16_t value);
