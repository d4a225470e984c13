// MS-DOS: the mounted drives, the files behind the handles, the file searches, the console,
// the process functions with the program's PSP, and the disk BIOS sense of the drives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc98/filewatch.h"
#include "pc98/pc98.h"

namespace pc98 {

class Machine;
class Memory;

// The first byte of a Shift-JIS double-byte character, which takes the next byte with it.
constexpr bool isLeadByte(uint8_t b) {
    return (b >= 0x80 && b <= 0x9F) || b >= 0xE0;
}

// A host file whose bytes the host reads where they lie rather than through the file system:
// the web page's chosen file, read a slice at a time from the browser, never copied whole.
// Its path still has an entry in its folder (of any size) for names and searches to find.
class ProvidedFile {
  public:
    virtual ~ProvidedFile() = default;
    virtual uint64_t size() const = 0;
    // Up to `n` bytes at `offset` into `into`: the count read (short at the end), or -1 when
    // the file can no longer be read.
    virtual int64_t read(uint64_t offset, uint8_t* into, size_t n) = 0;
};

// A host file behind a DOS handle; closing the handle (or the machine) closes it. A provided
// file has no descriptor: its reads go to the host at the handle's own position.
struct OpenFile {
    int fd = -1;
    bool canRead = false, canWrite = false;  // DOS access mode 0, 1 or 2
    std::shared_ptr<ProvidedFile> provided;
    uint64_t position = 0;  // of a provided file
    OpenFile(int fd, bool canRead, bool canWrite) : fd(fd), canRead(canRead), canWrite(canWrite) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();
};

// A DOS name the machine resolved before, kept as its steps below the mounted folder (each
// an entry of exactly the name's component) so that its next use checks them with a few
// stat calls rather than resolving the whole name again.
struct ResolvedFile {
    std::vector<std::filesystem::path> steps;  // root/A, root/A/B, ..., the entry last
    uint64_t rootDevice = 0, rootInode = 0;    // the mounted folder when it was resolved
};

class Dos {
  public:
    // The machine gives the memory, the clock, the key buffer and the host.
    explicit Dos(Machine& machine);
    ~Dos();
    // No drive mounted, every file closed, no search, C: current, an empty command tail.
    void reset();

    // DOS drive X: (A: to P:) is host folder `dir`; throws std::runtime_error with the reason
    // alone (the caller names the drive and the folder) when it is not a readable folder. The drive
    // list at 0060:006Ch gives the mounted drives the hard-disk device bytes 80h, 81h, ... in
    // letter order.
    void mount(char drive, const std::filesystem::path& dir);
    // The name under which DOS shows the host entry `hostName` (UTF-8) of folder `dir`, in
    // upper-case Shift-JIS: its own name where it is one DOS can hold, else an 8.3 alias as
    // VFAT makes them (DECEMB~1.LOG), unique among the DOS names of the folder's entries.
    static std::string shortName(const std::filesystem::path& dir, const std::string& hostName);
    // The root of drive X: also shows its host entry `hostName` (UTF-8) under the DOS name
    // `alias` (from shortName), to opens and searches alike; the mount of X: drops it.
    void alias(char drive, const std::string& alias, const std::string& hostName);
    void setCurrentDrive(char drive);
    static constexpr size_t kCommandTailMax = 126;  // bytes a command tail holds
    // Bytes as the program shall see them at PSP:80h; cut at kCommandTailMax.
    void setCommandTail(const std::string& tail);
    // The host file the DOS name `name` (Shift-JIS) stands for, found as opening it finds it;
    // when there is none, where it was looked for: the drive's folder and the name's parts as
    // given. Empty when the name's drive is not mounted.
    std::filesystem::path hostPath(const std::string& name) const;
    // From now on, opening the host file `path` reads `file` instead (read-only): see
    // ProvidedFile. A reset forgets it, as it forgets the mounts.
    void provide(const std::filesystem::path& path, std::shared_ptr<ProvidedFile> file);
    // Reads of host files that failed (I/O errors) since the reset: DOS hands the program
    // the bytes read before, as a short read, and the launcher can tell the user.
    int readErrors() const { return readErrors_; }
    // Watching a file for the program (watchFile, fileChanged of pc98.h). The interval is the
    // host's setting and stays over a reset; the file watched does not.
    FileWatch& fileWatch() { return fileWatch_; }

    // Free space as DOS function 36h reports it: 512-byte sectors, the smallest power-of-two
    // cluster (1..64 sectors) whose count fits 16 bits, counts capped at 65535 clusters, so
    // that large disks top out near 2 GB.
    struct DiskFigures {
        uint16_t sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
    };
    static DiskFigures diskFigures(uint64_t totalBytes, uint64_t freeBytes);

    void int21(Regs& r);
    void int1b(Regs& r);

  private:
    // A find first/next in progress: the matches, taken when the search began.
    struct Search {
        struct Entry {
            std::string name;  // upper-case 8.3 name as DOS shows it
            uint8_t attribute = 0;
            uint16_t time = 0, date = 0;  // DOS packed
            uint32_t size = 0;            // clamped to 4 GB - 1
        };
        std::vector<Entry> entries;
        size_t next = 0;  // the entry find next gives
    };

    Machine& machine_;
    Memory& memory_;
    std::map<char, std::filesystem::path> drives_;  // drive letter -> canonical host folder
    // Drive letter -> the alias of one host entry in its root: its DOS name, its host name.
    std::map<char, std::pair<std::string, std::string>> aliases_;
    char currentDrive_ = 'C';
    int readErrors_ = 0;
    uint16_t dtaSegment_ = 0, dtaOffset_ = 0;              // disk transfer area
    std::map<uint16_t, std::unique_ptr<OpenFile>> files_;  // DOS handle -> host file
    std::map<std::filesystem::path, std::shared_ptr<ProvidedFile>> provided_;  // by host path
    mutable std::map<std::string, ResolvedFile> resolvedFiles_;  // drive letter + name -> steps
    std::unique_ptr<Search> search_;                             // the find first/next in progress
    std::string consoleHeld_;  // console bytes held back: a split double-byte char, CR
    FileWatch fileWatch_;

    void updateDriveList();
    void writePsp();
    // INT 21h groups, one file each.
    bool dosConsole(Regs& r);  // false: not a console, clock or process function
    bool dosFiles(Regs& r);    // false: not a drive or file function
    void consoleWrite(std::string_view shiftJis);
    // DOS names: 0 or the DOS error code. `resolve` finds the folder of the last component
    // and gives that component (Shift-JIS, unmatched); `resolveFile` finds an existing entry.
    uint16_t resolve(const std::string& name, std::filesystem::path& parent,
                     std::string& last) const;
    uint16_t resolveFile(const std::string& name, std::filesystem::path& path) const;
    void rememberResolved(const std::string& key, const std::string& name,
                          const std::filesystem::path& path) const;
    char driveOf(const std::string& name) const;
    // The host entry of a name that is its drive's alias (it may not exist); false for any
    // other name.
    bool aliased(const std::string& name, std::filesystem::path& path) const;
    uint16_t openHandle(const std::filesystem::path& path, int flags, bool canRead, bool canWrite,
                        uint16_t& handle);
    std::shared_ptr<ProvidedFile> providedAt(const std::filesystem::path& path) const;
    void readFile(Regs& r);
    void writeFile(Regs& r);
    void findFirst(Regs& r);
    void findNext(Regs& r);
    void exec(Regs& r);
};

}  // namespace pc98
