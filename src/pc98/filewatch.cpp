/*
 * Detects changes to a file by comparing a fresh stat with the noted snapshot, which each
 * difference replaces.
 */
#include "pc98/filewatch.h"

#include <sys/stat.h>

namespace pc98 {

FileWatch::State FileWatch::stateOf(const std::filesystem::path& path) {
    struct stat s {};
    // A failed stat yields the default state, so deletion and reappearance both count as changes.
    if (::stat(path.c_str(), &s) != 0) return {};
    return {true, uint64_t(s.st_size), uint64_t(s.st_dev), uint64_t(s.st_ino),
            int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

void FileWatch::watch(const std::filesystem::path& path) {
    if (!on()) return;
    watching_ = true;
    path_ = path;
    noted_ = stateOf(path);
    lastLook_ = Clock::now();
}

bool FileWatch::changed() {
    if (!watching_) return false;
    const Clock::time_point now = Clock::now();
    if (now - lastLook_ < every_) return false;
    // A look that finds no change restarts the interval too.
    lastLook_ = now;
    const State state = stateOf(path_);
    if (state == noted_) return false;
    noted_ = state;
    return true;
}

}  // namespace pc98
