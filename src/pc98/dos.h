// What the DOS service files of the machine share: the host files behind the handles,
// the state of a file search and the calendar arithmetic of the clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc98/machine.h"

namespace pc98 {

// A host file behind a DOS handle; closing the handle (or the machine) closes it.
struct OpenFile {
    int fd = -1;
    bool canRead = false, canWrite = false;  // DOS access mode 0, 1 or 2
    OpenFile(int fd, bool canRead, bool canWrite) : fd(fd), canRead(canRead), canWrite(canWrite) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();
};

// A find first/next in progress: the matches, taken when the search began.
struct Machine::Search {
    struct Entry {
        std::string name;  // upper-case 8.3 name as DOS shows it
        uint8_t attribute = 0;
        uint16_t time = 0, date = 0;  // DOS packed
        uint32_t size = 0;            // clamped to 4 GB - 1
    };
    std::vector<Entry> entries;
    size_t next = 0;  // the entry find next gives
};

// 0 = Sunday.
int weekday(const DateTime& date);

}  // namespace pc98
