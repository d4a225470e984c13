// The file watch tells each change of the file once: grown, shrunk, touched, swapped for
// another file of the same size, removed, back; nothing while the file stays, nothing when
// the host does not watch.
#include "pc98/filewatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text, std::ios::openmode mode = {}) {
    std::ofstream(path, std::ios::binary | mode) << text;
}

TEST(FileWatch, TellsEachChangeOnce) {
    const fs::path dir = fs::path(::testing::TempDir()) / "zuvel-filewatch";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "QOB.LOG", other = dir / "OTHER.LOG";
    write(log, "one line\r\n");
    pc98::FileWatch watch;
    watch.setInterval(std::chrono::milliseconds(1));
    watch.watch(log);
    auto look = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // past the interval
        return watch.changed();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"grown", [&] { write(log, "two\r\n", std::ios::app); }},
        {"shrunk", [&] { write(log, "x"); }},
        {"touched",
         [&] { fs::last_write_time(log, fs::last_write_time(log) + std::chrono::hours(1)); }},
        {"swapped for a file of the same size",
         [&] {
             write(other, "y");
             fs::rename(other, log);
         }},
        {"removed", [&] { fs::remove(log); }},
        {"back", [&] { write(log, "z"); }},
    };
    EXPECT_FALSE(look()) << "a file that stays";
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(look());
        EXPECT_FALSE(look()) << "told twice";
    }

    pc98::FileWatch off;
    off.watch(log);
    write(log, "more", std::ios::app);
    EXPECT_FALSE(off.changed());
    fs::remove_all(dir);
}

}  // namespace
