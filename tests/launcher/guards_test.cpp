// What the launcher refuses before a run: screen files that would be the log, whatever leads
// there; a terminal without cursor moves or colours.
#include "launcher/guards.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Screen file names (PREFIX.EXT, PREFIX-N.EXT) that are the log, by its own name, a hard
// link or a symbolic one, are refused naming --screen; names the prefix never writes are not.
TEST(Guards, ScreenFilesThatAreTheLogAreRefused) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("zuvel-guards-" + std::to_string(getpid()));
    fs::create_directories(folder / "sub");
    const fs::path log = folder / "calls.txt";
    std::ofstream(log) << "95/03/07\r\n";
    fs::create_hard_link(log, folder / "hard.vram");
    fs::create_symlink(log, folder / "sub" / "shot-12.gvram");
    fs::create_directory_symlink(folder, folder / "up");
    const struct {
        std::string prefix;
        bool refused;
    } cases[] = {
        {(folder / "calls").string(), true},
        {(folder / "up" / "calls").string(), true},
        {(folder / "hard").string(), true},
        {(folder / "sub" / "shot").string(), true},
        {(folder / "call").string(), false},
        {(folder / "calls.txt").string(), false},  // writes calls.txt.png and so on
        {(folder / "sub" / "shot-1").string(), false},
        {(folder / "sub" / "sho").string(), false},
        {"", false},
    };
    for (const auto& c : cases) {
        const std::string why = launcher::screenOverLog(c.prefix, log);
        EXPECT_EQ(why.rfind("--screen=", 0) == 0, c.refused) << c.prefix << ": " << why;
    }
    EXPECT_EQ(launcher::screenOverLog((folder / "calls").string(), folder / "nosuch.log"), "");
    fs::remove_all(folder);
}

TEST(Guards, ADumbTerminalCannotShowTheScreen) {
    for (const char* term : {"xterm-256color", "linux", "tmux-256color"})
        EXPECT_EQ(launcher::terminalUnfit(term), "") << term;
    for (const char* term : {"dumb", "", static_cast<const char*>(nullptr)}) {
        const std::string why = launcher::terminalUnfit(term);
        EXPECT_NE(why.find("--display=none --screen="), std::string::npos) << why;
    }
}

}  // namespace
