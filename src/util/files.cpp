// Files through MS-DOS: size, block transfers in 64 KB pieces, directory entries.
#include "util/files.h"

#include <cstdint>

#include "pc98/pc98.h"
#include "util/strings.h"

namespace {

constexpr uint16_t kNameOffset = 0x0000;
constexpr size_t kNameBytes = 0x80;
constexpr uint16_t kSizeDtaOffset = 0x0080;
constexpr uint16_t kSearchDtaOffset = 0x00C0;
constexpr uint32_t kPiece = 65535;  // bytes a single DOS read or write moves at most

// Copies name into the name buffer with its closing 0; false when it is empty or too long.
bool PlaceName(const std::string& name) {
    if (name.empty() || name.size() >= kNameBytes) return false;
    CopyToMemory(kDosWorkSegment, kNameOffset, name + '\0');
    return true;
}

pc98::Regs Dos(uint8_t function) {
    pc98::Regs r;
    r.setAh(function);
    return r;
}

void SetDta(uint16_t offset) {
    pc98::Regs r = Dos(0x1A);
    r.ds = kDosWorkSegment;
    r.dx = offset;
    pc98::int21(r);
}

uint32_t DtaLong(uint16_t dta, uint16_t at) {
    const uint32_t high = PeekWord(kDosWorkSegment, dta + at + 2);
    return high << 16 | PeekWord(kDosWorkSegment, dta + at);
}

void CloseFile(uint16_t handle) {
    pc98::Regs r = Dos(0x3E);
    r.bx = handle;
    pc98::int21(r);
}

// Moves count bytes between the open file, from its current position, and memory from
// address on; the number of bytes moved, or -1 when DOS fails or a write falls short.
int64_t TransferPieces(uint16_t handle, bool write, uint32_t address, uint32_t count) {
    int64_t total = 0;
    while (count > 0) {
        const uint32_t piece = count >= 65536 ? kPiece : count;
        count -= piece;
        pc98::Regs r = Dos(write ? 0x40 : 0x3F);
        r.bx = handle;
        r.cx = uint16_t(piece);
        r.ds = uint16_t((address >> 4) & 0xFFFF);
        r.dx = uint16_t(address & 0xF);
        pc98::int21(r);
        if (r.carry) return -1;
        if (write && r.ax < piece) return -1;
        total += r.ax;
        // A read that falls short has met the end of the file.
        if (r.ax < piece) break;
        address = (address + kPiece) & 0xFFFFF;
    }
    return total;
}

// Opens the file named in the name buffer (access 0 read, 2 read and write); the handle, or -1.
int32_t OpenPlacedName(uint8_t access) {
    pc98::Regs r = Dos(0x3D);
    r.setAl(access);
    r.ds = kDosWorkSegment;
    r.dx = kNameOffset;
    pc98::int21(r);
    return r.carry ? -1 : r.ax;
}

// Moves the handle's position to `from` (method 0) or to the end (method 2, from 0); the new
// position, or -1.
int64_t SeekFile(uint16_t handle, uint8_t method, int32_t from) {
    pc98::Regs r = Dos(0x42);
    r.setAl(method);
    r.bx = handle;
    r.cx = uint16_t(uint32_t(from) >> 16);
    r.dx = uint16_t(from & 0xFFFF);
    pc98::int21(r);
    return r.carry ? -1 : int64_t(uint32_t(r.dx) << 16 | r.ax);
}

// Count bytes moved between the open file at `from` and memory; -1 on failure.
int64_t TransferAt(uint16_t handle, bool write, uint16_t bufferOffset, uint16_t bufferSegment,
                   int32_t from, int32_t count) {
    if (SeekFile(handle, 0, from) < 0) return -1;
    return TransferPieces(handle, write, pc98::linear(bufferSegment, bufferOffset),
                          uint32_t(count));
}

// Reading (write false) or writing count bytes at position of the file; the bytes moved,
// stored into count too, or 0 on any failure. A count of 0 moves nothing (a DOS write of 0
// bytes would cut the file at position). Every handle opened is closed again.
int32_t TransferFileBlock(bool write, const std::string& name, uint16_t bufferOffset,
                          uint16_t bufferSegment, const int32_t& position, int32_t& count) {
    const int32_t wanted = count, from = position;
    count = 0;
    if (wanted <= 0 || from < 0 || !PlaceName(name)) return 0;
    int32_t handle = OpenPlacedName(write ? 2 : 0);
    if (handle < 0 && write) {
        pc98::Regs r = Dos(0x3C);
        r.cx = 0;
        r.ds = kDosWorkSegment;
        r.dx = kNameOffset;
        pc98::int21(r);
        handle = r.carry ? -1 : r.ax;
    }
    if (handle < 0) return 0;
    const int64_t moved =
        TransferAt(uint16_t(handle), write, bufferOffset, bufferSegment, from, wanted);
    CloseFile(uint16_t(handle));
    count = moved < 0 ? 0 : int32_t(moved);
    return count;
}

}  // namespace

int32_t GetFileSize(const std::string& name) {
    if (!PlaceName(name)) return 0;
    SetDta(kSizeDtaOffset);
    pc98::Regs r = Dos(0x4E);
    r.cx = 0x0F;
    r.ds = kDosWorkSegment;
    r.dx = kNameOffset;
    pc98::int21(r);
    return r.carry ? 0 : int32_t(DtaLong(kSizeDtaOffset, 0x1A));
}

int32_t ReadFileBlock(const std::string& name, uint16_t bufferOffset, uint16_t bufferSegment,
                      const int32_t& position, int32_t& count) {
    return TransferFileBlock(false, name, bufferOffset, bufferSegment, position, count);
}

int32_t OpenForReading(const std::string& name) {
    return PlaceName(name) ? OpenPlacedName(0) : -1;
}

int32_t ReadOpenFile(int32_t handle, uint16_t bufferOffset, uint16_t bufferSegment,
                     int32_t position, int32_t count) {
    if (handle < 0 || count <= 0 || position < 0) return 0;
    const int64_t moved =
        TransferAt(uint16_t(handle), false, bufferOffset, bufferSegment, position, count);
    return moved < 0 ? 0 : int32_t(moved);
}

int32_t ReadOpenFileOn(int32_t handle, uint16_t bufferOffset, uint16_t bufferSegment,
                       int32_t count) {
    if (handle < 0 || count < 0) return -1;
    const int64_t moved = TransferPieces(
        uint16_t(handle), false, pc98::linear(bufferSegment, bufferOffset), uint32_t(count));
    return int32_t(moved);
}

int32_t OpenFileLength(int32_t handle) {
    const int64_t end = handle < 0 ? -1 : SeekFile(uint16_t(handle), 2, 0);
    return end < 0 || end > INT32_MAX ? 0 : int32_t(end);
}

void CloseOpenFile(int32_t handle) {
    if (handle >= 0) CloseFile(uint16_t(handle));
}

int32_t WriteFileBlock(const std::string& name, uint16_t bufferOffset, uint16_t bufferSegment,
                       const int32_t& position, int32_t& count) {
    return TransferFileBlock(true, name, bufferOffset, bufferSegment, position, count);
}

void FindDirEntry(int16_t& attributes, std::string& name, std::string& date, std::string& time,
                  int32_t& size) {
    const uint8_t mask = attributes & 0x3F;
    const bool next = attributes & 0x40;
    if (!next && !PlaceName(name)) {
        attributes = 0x80;
        return;
    }
    auto dta = [](uint16_t at) { return pc98::linear(kDosWorkSegment, kSearchDtaOffset + at); };
    SetDta(kSearchDtaOffset);
    pc98::Regs r = Dos(next ? 0x4F : 0x4E);
    r.cx = mask;
    r.ds = kDosWorkSegment;
    r.dx = kNameOffset;
    pc98::int21(r);
    // Entries that share no attribute bit with the mask are passed over.
    while (!r.carry && (pc98::peek(dta(0x15)) & mask) == 0) {
        r = Dos(0x4F);
        pc98::int21(r);
    }
    if (r.carry) {
        attributes = 0x80;
        return;
    }
    attributes = pc98::peek(dta(0x15));
    name.clear();
    for (uint16_t i = 0; i < 13; ++i) {
        const uint8_t c = pc98::peek(dta(0x1E + i));
        if (c == 0) break;
        name += char(c);
    }
    name.resize(12, ' ');
    const uint16_t t = pc98::peekWord(dta(0x16)), d = pc98::peekWord(dta(0x18));
    const int year = 1980 + (d >> 9);
    date = TwoDigitText(year / 100) + TwoDigitText(year % 100) + '-' + TwoDigitText((d >> 5) & 15) +
           '-' + TwoDigitText(d & 31);
    time = TwoDigitText(t >> 11) + ':' + TwoDigitText((t >> 5) & 63) + ':' +
           TwoDigitText((t & 31) * 2);
    size = int32_t(DtaLong(kSearchDtaOffset, 0x1A));
}

uint32_t WordToLong(uint16_t value) {
    return value;
}
