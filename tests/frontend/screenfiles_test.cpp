#include "frontend/screenfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/screenshot.h"
#include "support/fixture.h"
#include "textscreen/output.h"

using testing_support::MachineTest;

namespace {

class ScreenFilesTest : public MachineTest {
  protected:
    void cells(int row, const std::vector<std::pair<uint8_t, uint8_t>>& list) {
        uint8_t* codes = machine->textCodes() + 160 * row;
        for (const auto& [b0, b1] : list) {
            *codes++ = b0;
            *codes++ = b1;
        }
    }
    std::string bytes(const std::string& suffix) {
        std::ifstream in(folder / ("s" + suffix), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write() { frontend::writeScreenFiles(*machine, (folder / "s").string(), ReadCells); }
};

// Each row reads back as 80 columns of UTF-8: a full-width character takes two, our own
// glyphs that have no character show as 〓 (two cells) or ? (one cell).
TEST_F(ScreenFilesTest, TextLinesAreEightyColumnsWithOwnGlyphsMarked) {
    for (int i = 0; i < 2000; ++i) machine->textCodes()[2 * i] = ' ';
    cells(0, {{'A', 0},
              {0x19, 0x67},  // 合, two cells
              {0x99, 0x67},
              {0x56, 0x28},  // a key cap of our own, two cells
              {0xD6, 0x28},
              {0x56, 0x30},  // left half of an own glyph, alone in one cell
              {0xB1, 0},     // half-width katakana
              {0x01, 0},     // a machine symbol
              {0x56, 0x63},  // own digit glyph 3
              {'z', 0}});
    cells(24, {{0x19, 0x67}, {0x99, 0x67}});
    write();
    std::istringstream text(bytes(".txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "A合〓?ｱ?3z" + std::string(70, ' '));
    EXPECT_EQ(lines[1], std::string(80, ' '));
    EXPECT_EQ(lines[24], "合" + std::string(78, ' '));
}

// .vram is the code plane then the attribute plane; .gvram the four planes of page 0 in the
// order B, R, G, I, never page 1.
TEST_F(ScreenFilesTest, DumpsHoldThePlanesInMemoryOrder) {
    machine->textCodes()[3999] = 0x11;
    machine->textAttributes()[0] = 0x22;
    for (int plane = 0; plane < 4; ++plane) {
        machine->plane(0, plane)[0] = uint8_t(plane + 1);
        machine->plane(0, plane)[31999] = uint8_t(0x10 + plane);
        machine->plane(1, plane)[0] = 0xEE;
    }
    write();
    const std::string vram = bytes(".vram"), gvram = bytes(".gvram");
    ASSERT_EQ(vram.size(), 8000u);
    EXPECT_EQ(vram[3999], 0x11);
    EXPECT_EQ(vram[4000], 0x22);
    ASSERT_EQ(gvram.size(), 128000u);
    for (int plane = 0; plane < 4; ++plane) {
        EXPECT_EQ(gvram[32000 * plane], plane + 1);
        EXPECT_EQ(gvram[32000 * plane + 31999], 0x10 + plane);
    }
    const std::string png = bytes(".png");
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace

// The pictures folder: the environment's, else user-dirs.dirs's (its $HOME taken for the
// home folder), else ~/Pictures where it exists, else the current folder.
TEST_F(ScreenFilesTest, PicturesFolderInItsOrder) {
    const std::filesystem::path home = folder / "home", config = folder / "config";
    std::filesystem::create_directories(config);
    struct Variable {
        const char* name;
        std::optional<std::string> kept;
    } variables[] = {{"XDG_PICTURES_DIR", {}}, {"XDG_CONFIG_HOME", {}}, {"HOME", {}}};
    for (Variable& v : variables)
        if (const char* value = std::getenv(v.name)) v.kept = value;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(frontend::picturesFolder(), std::filesystem::current_path());
    std::filesystem::create_directories(home / "Pictures");
    EXPECT_EQ(frontend::picturesFolder(), home / "Pictures");
    std::ofstream(config / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(frontend::picturesFolder(), home / "Bilder");
    setenv("XDG_PICTURES_DIR", "/srv/shots", 1);
    EXPECT_EQ(frontend::picturesFolder(), "/srv/shots");
    for (const Variable& v : variables)
        if (v.kept)
            setenv(v.name, v.kept->c_str(), 1);
        else
            unsetenv(v.name);
}

// Print Screen's files are named for the local time, a second one in the same second -2;
// they are the screen files' picture and text.
TEST_F(ScreenFilesTest, ScreenShotsAreNamedForTheSecond) {
    write();
    const std::filesystem::path shots = folder / "shots";
    std::filesystem::create_directories(shots);
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t at = 1798761600 + 3 * 3600 + 4 * 60 + 5;  // 2027-01-01 03:04:05 UTC
    EXPECT_EQ(frontend::writeScreenShot(*machine, shots, ReadCells, at),
              shots / "zuvel-20270101-030405.png");
    EXPECT_EQ(frontend::writeScreenShot(*machine, shots, ReadCells, at),
              shots / "zuvel-20270101-030405-2.png");
    for (const char* suffix : {".png", ".txt"}) {
        std::ifstream in(shots / (std::string("zuvel-20270101-030405-2") + suffix),
                         std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes(suffix)) << suffix;
    }
    EXPECT_THROW(frontend::writeScreenShot(*machine, folder / "nosuch", ReadCells, at),
                 frontend::FrontendError);
}
