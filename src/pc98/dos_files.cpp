// DOS drives and files: mounted host folders, names, handles and searches.
#include <unistd.h>

#include <stdexcept>

#include "pc98/dos.h"

namespace pc98 {

OpenFile::~OpenFile() {
    if (fd >= 0) ::close(fd);
}

void Machine::mount(char drive, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    char letter = drive >= 'a' && drive <= 'z' ? char(drive - 32) : drive;
    std::string what = std::string(1, drive) + ": cannot be " + dir.string() + ": ";
    if (letter < 'A' || letter > 'P') throw std::runtime_error(what + "drives are A: to P:");
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw std::runtime_error(what + "not an existing folder");
    if (::access(dir.c_str(), R_OK | X_OK) != 0) throw std::runtime_error(what + "not readable");
    drives_[letter] = fs::canonical(dir, ec);
    updateDriveList();
}

void Machine::setCurrentDrive(char drive) {
    currentDrive_ = drive >= 'a' && drive <= 'z' ? char(drive - 32) : drive;
}

bool Machine::dosFiles(Regs&) {
    return false;
}

}  // namespace pc98
