// The terminal's pictures: what a terminal that draws the bytes shows is the composed
// picture, dot for dot at the chosen scale, after every change; only what changed is sent.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frontend/terminal/termprobe.h"
#include "frontend/terminal/termscreen.h"
#include "pc98/composer.h"
#include "support/fixture.h"

namespace {

using frontend::TermGeometry;
using frontend::TerminalGraphics;
using testing_support::MachineTest;

std::vector<uint8_t> unbase64(std::string_view text) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int n = 0;
    for (char c : text) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = std::strchr(digits, c);
        if (c == '=' || !at || !c) continue;
        bits = bits << 6 | uint32_t(at - digits);
        if ((n += 6) >= 8) out.push_back(uint8_t(bits >> (n -= 8)));
    }
    return out;
}

// A terminal's pixels as the three protocols paint them: a picture drawn at the cursor's
// cell, of cells `cw` x `ch` pixels; "ESC [ 2 J" clears to black.
struct Screen {
    int cw, ch, width, height;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(width) * size_t(height));
    int column = 0, row = 0;

    void paint(int x0, int y0, int w, int h, const std::vector<uint32_t>& dots) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x0 + x < width && y0 + y < height)
                    pixels[size_t(y0 + y) * size_t(width) + size_t(x0 + x)] =
                        dots[size_t(y) * size_t(w) + size_t(x)];
    }
    void png(std::string_view base64) {
        const std::vector<uint8_t> bytes = unbase64(base64);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
        image.format = PNG_FORMAT_BGRA;
        std::vector<uint32_t> dots(size_t(image.width) * image.height);
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, dots.data(), 0, nullptr));
        for (auto& d : dots) d &= 0xFFFFFF;
        paint(column * cw, row * ch, int(image.width), int(image.height), dots);
    }
    void sixels(std::string_view data) {
        std::map<int, uint32_t> colours;
        std::vector<uint32_t> dots;
        int w = 0, h = 0, x = 0, y = 0, colour = 0;
        size_t i = data.find('q') + 1;
        auto number = [&] {
            int n = 0;
            while (i < data.size() && std::isdigit(uint8_t(data[i])))
                n = n * 10 + (data[i++] - '0');
            return n;
        };
        while (i < data.size()) {
            const char c = data[i++];
            if (c == '"') {
                number(), ++i, number(), ++i;
                w = number(), ++i, h = number();
                dots.assign(size_t(w) * size_t(h), 0xDEADBEEF);
            } else if (c == '#') {
                colour = number();
                if (i < data.size() && data[i] == ';') {
                    ++i, number(), ++i;
                    const int r = number();
                    ++i;
                    const int g = number();
                    ++i;
                    const int b = number();
                    auto level = [](int p) { return uint32_t((p * 255 + 50) / 100); };
                    colours[colour] = level(r) << 16 | level(g) << 8 | level(b);
                }
            } else if (c == '$') {
                x = 0;
            } else if (c == '-') {
                x = 0, y += 6;
            } else if (c == '!' || (c >= 63 && c <= 126)) {
                int count = 1;
                char s = c;
                if (c == '!') count = number(), s = data[i++];
                for (int k = 0; k < count; ++k, ++x)
                    for (int bit = 0; bit < 6; ++bit)
                        if ((s - 63) >> bit & 1 && x < w && y + bit < h)
                            dots[size_t(y + bit) * size_t(w) + size_t(x)] = colours[colour];
            }
        }
        paint(column * cw, row * ch, w, h, dots);
    }
    void draw(std::string_view out) {
        size_t i = 0;
        while (i < out.size()) {
            if (out.substr(i, 2) == "\x1b[") {
                size_t end = out.find_first_of("HJm", i);
                const std::string_view params = out.substr(i + 2, end - i - 2);
                if (out[end] == 'H') {
                    row = std::stoi(std::string(params)) - 1;
                    column = std::stoi(std::string(params.substr(params.find(';') + 1))) - 1;
                }
                if (out[end] == 'J') std::fill(pixels.begin(), pixels.end(), 0);
                i = end + 1;
            } else if (out.substr(i, 2) == "\x1bP") {
                const size_t end = out.find("\x1b\\", i);
                sixels(out.substr(i, end - i));
                i = end + 2;
            } else if (out.substr(i, 3) == "\x1b_G") {  // kitty, chunked
                std::string payload, keys;
                while (out.substr(i, 3) == "\x1b_G") {
                    const size_t semi = out.find(';', i), end = out.find("\x1b\\", i);
                    keys += std::string(out.substr(i + 3, semi - i - 3)) + ",";
                    payload += out.substr(semi + 1, end - semi - 1);
                    i = end + 2;
                }
                if (keys.find("a=d") == std::string::npos) png(payload);
            } else if (out.substr(i, 8) == "\x1b]1337;F") {
                const size_t colon = out.find(':', i), end = out.find('\a', i);
                png(out.substr(colon + 1, end - colon - 1));
                i = end + 1;
            } else {
                ADD_FAILURE() << "stray byte " << int(out[i]) << " at " << i;
                return;
            }
        }
    }
    // How many dots of `picture` at `scale` the screen shows wrong (colours within 2).
    int wrong(const pc98::Picture& picture, int scale) const {
        int n = 0;
        for (int y = 0; y < 400 * scale; ++y)
            for (int x = 0; x < 640 * scale; ++x) {
                const uint32_t a = pixels[size_t(y) * size_t(width) + size_t(x)];
                const uint32_t b = picture.at(x / scale, y / scale);
                for (int shift : {16, 8, 0})
                    if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 2) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
};

class TerminalPicturesTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine->out(0x6A, 0x01);  // analog palette: levels between the digital ones
        for (int entry = 0; entry < 16; ++entry) {
            machine->out(0xA8, uint8_t(entry));
            machine->out(0xAA, uint8_t(entry));
            machine->out(0xAC, uint8_t(15 - entry));
            machine->out(0xAE, uint8_t(entry / 2));
        }
        for (int plane = 0; plane < 4; ++plane)
            for (int i = 0; i < 32000; ++i)
                machine->plane(0, plane)[i] = uint8_t(i * (plane + 3) / 7 + (i / 80) * plane);
        for (int i = 0; i < 2000; ++i) {
            machine->textCodes()[2 * i] = uint8_t('A' + i % 26);
            machine->textCodes()[2 * i + 1] = 0;
            machine->textAttributes()[2 * i] = uint8_t(0x21 | (i % 7) << 5);
        }
    }
    pc98::Picture composed() {
        pc98::Picture picture;
        pc98::compose(*machine, picture);
        return picture;
    }
};

// Each protocol, at the scale that fits: the first picture, then after one text cell
// changes, then after the graphics change, the screen shows the composed picture; a cell's
// change sends a small part of what the first picture took.
TEST_F(TerminalPicturesTest, EveryChangeShowsTheComposedPicture) {
    struct Case {
        TerminalGraphics protocol;
        TermGeometry geometry;
        int scale;
    };
    const std::vector<Case> cases{
        {TerminalGraphics::Sixels, {110, 34, 6, 13}, 1},
        {TerminalGraphics::Sixels, {132, 43, 10, 20}, 2},
        {TerminalGraphics::Kitty, {132, 43, 10, 20}, 2},
        {TerminalGraphics::Kitty, {100, 30, 7, 15}, 1},
        {TerminalGraphics::Iterm, {110, 34, 6, 13}, 1},
        {TerminalGraphics::Sixels, {132, 40, 10, 20}, 1},  // the last row kept free
        {TerminalGraphics::Kitty, {132, 40, 10, 20}, 2},   // kitty images may fill it
        {TerminalGraphics::Sixels, {80, 25, 0, 0}, 1},     // pixels unknown: whole pictures
        {TerminalGraphics::Sixels, {216, 66, 6, 13, 1000, 1000}, 1},  // the largest image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.protocol) * 100 + c.geometry.cellWidth);
        SetUp();
        frontend::PictureScreen terminal(c.protocol, c.geometry);
        EXPECT_EQ(terminal.scale(), c.scale);
        const int cw = c.geometry.cellWidth ? c.geometry.cellWidth : 8;
        const int ch = c.geometry.cellHeight ? c.geometry.cellHeight : 16;
        Screen screen{cw, ch, std::max(c.geometry.columns * cw, 640 * c.scale),
                      std::max(c.geometry.rows * ch, 400 * c.scale)};
        const std::string first = terminal.update(*machine, false, true);
        screen.draw(first);
        EXPECT_EQ(screen.wrong(composed(), c.scale), 0);
        EXPECT_EQ(terminal.update(*machine, false, false), "");

        machine->textCodes()[2 * (80 * 12 + 40)] = '#';
        const std::string cell = terminal.update(*machine, false, false);
        screen.draw(cell);
        EXPECT_EQ(screen.wrong(composed(), c.scale), 0);
        if (c.geometry.cellWidth) {
            EXPECT_LT(cell.size() * 10, first.size());
        }

        for (int i = 0; i < 8000; ++i) machine->plane(0, 1)[i] ^= 0x5A;
        screen.draw(terminal.update(*machine, false, true));
        EXPECT_EQ(screen.wrong(composed(), c.scale), 0);

        terminal.forget();
        screen.draw(terminal.update(*machine, false, false));
        EXPECT_EQ(screen.wrong(composed(), c.scale), 0);
    }
}

// A terminal whose known pixels hold the picture at no whole scale gets none (it shows symbols
// until it grows); unknown pixels take scale 1.
TEST(TerminalPictureScale, TooSmallATerminalHoldsNoScale) {
    using frontend::PictureScreen;
    struct Case {
        TerminalGraphics protocol;
        TermGeometry geometry;
        int scale;
    } cases[] = {
        {TerminalGraphics::Sixels, {80, 25, 6, 13}, 0},  // xterm's 80 x 25 cells: 480 x 325
        {TerminalGraphics::Kitty, {80, 25, 8, 16}, 1},   // 640 x 400, the last row too
        {TerminalGraphics::Sixels, {80, 25, 8, 16}, 0},  // 640 x 384 above the last row
        {TerminalGraphics::Iterm, {80, 26, 8, 16}, 1},
        {TerminalGraphics::Sixels, {80, 25, 0, 0}, 1},               // pixels unknown
        {TerminalGraphics::Sixels, {200, 60, 10, 20, 600, 600}, 0},  // the largest image
        {TerminalGraphics::Kitty, {400, 100, 256, 256}, PictureScreen::kMostScale},
        {TerminalGraphics::Sixels, {65535, 65535, 256, 256, 16384, 16384}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureScreen::fittingScale(c.protocol, c.geometry), c.scale)
            << int(c.protocol) << " " << c.geometry.columns << "x" << c.geometry.rows;
}

// The answers of terminals to the questions, and what the environment tells: the choice of
// pictures or symbols, the text area's pixels, and typed keys kept apart.
TEST(TerminalProbe, AnswersAndEnvironmentChooseTheProtocol) {
    struct Case {
        std::string answers;
        TerminalGraphics chosen;
        int width, height;
        std::string other;
        int largestWidth = 0, largestHeight = 0;
        int cellWidth = 0, cellHeight = 0;
    };
    const std::vector<Case> cases{
        {"\x1b[4;442;660t\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;22c", TerminalGraphics::Sixels,
         660, 442, "", 1000, 1000},
        {"\x1b[?2;3;0S\x1b[?62;4c", TerminalGraphics::Sixels, 0, 0, ""},  // no such question
        {"\x1b[6;20;10t\x1b[?62;4c", TerminalGraphics::Sixels, 0, 0, "", 0, 0, 10, 20},
        {"\x1b_Gi=31;OK\x1b\\\x1b[4;800;1280t\x1b[?62;c", TerminalGraphics::Kitty, 1280, 800, ""},
        {"\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;22c", TerminalGraphics::Symbols, 0, 0, ""},
        {"\x1b[C\x1b[?1;2c", TerminalGraphics::Symbols, 0, 0, "\x1b[C"},
        {"\x1b[?64;4c\x1b[D", TerminalGraphics::Sixels, 0, 0, "\x1b[D"},
        {"\x1b[?6", TerminalGraphics::Symbols, 0, 0, "\x1b[?6"},
        // Sizes no terminal has, and numbers past an int, are unknown.
        {"\x1b[4;99999;99999t\x1b[6;9999;9999t\x1b[?2;0;16385;900S\x1b[?62;4c",
         TerminalGraphics::Sixels, 0, 0, "", 0, 900},
        {"\x1b[4;16384;16384t\x1b[6;256;257t\x1b[?62c", TerminalGraphics::Symbols, 16384, 16384, "",
         0, 0, 0, 256},
        {"\x1b[4;99999999999999999999;800t\x1b[?62;99999999999999999999c",
         TerminalGraphics::Symbols, 800, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.answers));
        const frontend::TermAnswers a = frontend::readAnswers(c.answers);
        EXPECT_EQ(frontend::chooseGraphics(TerminalGraphics::Auto, a), c.chosen);
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
        EXPECT_EQ(a.other, c.other);
        EXPECT_EQ(a.largestWidth, c.largestWidth);
        EXPECT_EQ(a.largestHeight, c.largestHeight);
        EXPECT_EQ(a.cellWidth, c.cellWidth);
        EXPECT_EQ(a.cellHeight, c.cellHeight);
    }
    static std::map<std::string, std::string> environment;
    auto variable = [](const char* name) -> const char* {
        const auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    };
    const std::vector<std::pair<std::map<std::string, std::string>, TerminalGraphics>> places{
        {{{"TERM", "xterm-256color"}}, TerminalGraphics::Auto},
        {{{"TERM", "tmux-256color"}}, TerminalGraphics::Symbols},
        {{{"TERM", "screen"}}, TerminalGraphics::Symbols},
        {{{"TERM", "xterm-kitty"}, {"TMUX", "/tmp/x,1,0"}}, TerminalGraphics::Symbols},
        {{{"TERM", "xterm-kitty"}}, TerminalGraphics::Kitty},
        {{{"TERM_PROGRAM", "iTerm.app"}}, TerminalGraphics::Iterm},
    };
    for (const auto& [env, kind] : places) {
        environment = env;
        EXPECT_EQ(frontend::graphicsFromEnvironment(variable), kind);
    }
    EXPECT_EQ(
        frontend::chooseGraphics(TerminalGraphics::Iterm, frontend::readAnswers("\x1b[?62;4c")),
        TerminalGraphics::Iterm);
}

// A cell's pixels from a text area's: unknown where either size is past what a terminal has
// (the kernel's 65535 pixels, a cell of more than 256 dots).
TEST(TerminalProbe, CellPixelsAreCapped) {
    const struct {
        int pixels, cells, cell;
    } cases[] = {
        {640, 80, 8}, {65535, 80, 0}, {16384, 64, 256}, {16384, 63, 0}, {800, 0, 0}, {-5, 80, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frontend::cellPixels(c.pixels, c.cells), c.cell) << c.pixels << "/" << c.cells;
}

}  // namespace
