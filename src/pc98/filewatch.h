// Watching one host file for a change: our DOS's own service, for a program that shows a
// file's contents while the file grows under it. It looks (one stat) at most once an
// interval, so that asking on every pass of a poll costs nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace pc98 {

class FileWatch {
  public:
    using Clock = std::chrono::steady_clock;
    // Look at most once every `every`; zero: never, changed() is always false.
    void setInterval(std::chrono::milliseconds every) { every_ = every; }
    bool on() const { return every_.count() > 0; }
    // Note the state of `path` now (none: there is no such file).
    void watch(const std::filesystem::path& path);
    void forget() { watching_ = false; }
    // Whether the file's size, time or identity (a file put in its place) differs from the
    // state last noted; a change is noted, so it is told once.
    bool changed();

  private:
    struct State {
        bool exists = false;
        uint64_t size = 0, device = 0, inode = 0;
        int64_t modifiedNanos = 0;
        bool operator==(const State&) const = default;
    };
    static State stateOf(const std::filesystem::path& path);

    std::chrono::milliseconds every_{0};
    bool watching_ = false;
    std::filesystem::path path_;
    State noted_;
    Clock::time_point lastLook_;
};

}  // namespace pc98
