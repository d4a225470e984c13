// The terminal's pictures: what a terminal that draws the bytes shows is the composed
// picture, dot for dot at the chosen scale, after every change; only what changed is sent.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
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

// A sixel colour register's level of an 8-bit level: a whole percent, as a terminal takes it.
uint32_t sixelLevel(int percent) {
    return uint32_t((percent * 255 + 50) / 100);
}

// A terminal's pixels as the three protocols paint them: a picture drawn at the cursor's
// cell, of cells `cw` x `ch` pixels; "ESC [ 2 J" clears to black. Kitty images lie above the
// cells, each under its id until one of the same id replaces it or a delete takes them all.
struct Screen {
    int cw, ch, width, height;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(width) * size_t(height));
    int column = 0, row = 0;
    struct Image {
        int x0, y0, w, h;
        std::vector<uint32_t> dots;
        int placed = 0;  // kitty: the number of images placed before it
    };
    std::map<int, Image> kitty{};
    int placements = 0;

    void paint(int x0, int y0, int w, int h, const std::vector<uint32_t>& dots,
               std::vector<uint32_t>& onto) const {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x0 + x < width && y0 + y < height)
                    onto[size_t(y0 + y) * size_t(width) + size_t(x0 + x)] =
                        dots[size_t(y) * size_t(w) + size_t(x)];
    }
    // What the terminal shows: the cells' pixels, the kitty images over them, the one placed
    // last on top.
    std::vector<uint32_t> shown() const {
        std::vector<uint32_t> out = pixels;
        std::vector<const Image*> order;
        for (const auto& [id, image] : kitty) order.push_back(&image);
        std::sort(order.begin(), order.end(),
                  [](const Image* a, const Image* b) { return a->placed < b->placed; });
        for (const Image* image : order)
            paint(image->x0, image->y0, image->w, image->h, image->dots, out);
        return out;
    }
    // The dots of a PNG in base64, drawn `w` x `h` pixels (0: its own size) as iTerm2 scales it.
    Image png(std::string_view base64, int w = 0, int h = 0) {
        const std::vector<uint8_t> bytes = unbase64(base64);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        Image out{column * cw, row * ch, 0, 0, {}, placements++};
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
            ADD_FAILURE() << "not a PNG";
            return out;
        }
        image.format = PNG_FORMAT_BGRA;
        std::vector<uint32_t> dots(size_t(image.width) * image.height);
        EXPECT_TRUE(png_image_finish_read(&image, nullptr, dots.data(), 0, nullptr));
        out.w = w ? w : int(image.width);
        out.h = h ? h : int(image.height);
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x)
                out.dots.push_back(dots[size_t(y * int(image.height) / out.h) * image.width +
                                        size_t(x * int(image.width) / out.w)] &
                                   0xFFFFFF);
        return out;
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
                    colours[colour] = sixelLevel(r) << 16 | sixelLevel(g) << 8 | sixelLevel(b);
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
        paint(column * cw, row * ch, w, h, dots, pixels);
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
                    keys += "," + std::string(out.substr(i + 3, std::min(semi, end) - i - 3));
                    if (semi < end) payload += out.substr(semi + 1, end - semi - 1);
                    i = end + 2;
                }
                if (keys.find(",a=d") != std::string::npos) {
                    kitty.clear();
                    continue;
                }
                const size_t id = keys.find(",i=");
                ASSERT_NE(id, std::string::npos) << "a kitty image without an id";
                kitty[std::stoi(keys.substr(id + 3))] = png(payload);
            } else if (out.substr(i, 8) == "\x1b]1337;F") {
                const size_t colon = out.find(':', i), end = out.find('\a', i);
                const std::string header(out.substr(i, colon - i));
                auto pixelsOf = [&](const char* key) {
                    const size_t at = header.find(key);
                    EXPECT_NE(at, std::string::npos) << header;
                    return at == std::string::npos
                               ? 0
                               : std::stoi(header.substr(at + std::strlen(key) + 1));
                };
                const Image image = png(out.substr(colon + 1, end - colon - 1), pixelsOf(";width"),
                                        pixelsOf("height"));
                paint(image.x0, image.y0, image.w, image.h, image.dots, pixels);
                i = end + 1;
            } else {
                ADD_FAILURE() << "stray byte " << int(out[i]) << " at " << i;
                return;
            }
        }
    }
    // How many pixels of the screen differ from `picture` at `scale` from the top-left, black
    // around it. A sixel image gives each colour as whole percents: `sixel` compares with
    // the colours so rounded.
    int wrong(const pc98::Picture& picture, int scale, bool sixel) const {
        std::vector<uint32_t> want = picture.pixels;
        uint32_t last = 0, lastRounded = 0;  // runs of one colour are the rule
        for (size_t i = 0; sixel && i < want.size(); ++i) {
            if (i == 0 || want[i] != last) {
                last = want[i];
                lastRounded = 0;
                for (int shift : {16, 8, 0})
                    lastRounded |= sixelLevel(int(std::lround((last >> shift & 255) * 100.0 / 255)))
                                   << shift;
            }
            want[i] = lastRounded;
        }
        const std::vector<uint32_t> screen = shown();
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool inside = x < 640 * scale && y < 400 * scale;
                n += screen[size_t(y) * size_t(width) + size_t(x)] !=
                     (inside ? want[size_t(y / scale) * 640 + size_t(x / scale)] : 0);
            }
        return n;
    }
};

class TerminalPicturesTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        machine->out(pc98::map::kPortModeFlipFlop2,
                     0x01);  // analog palette: levels between the digital ones
        for (int entry = 0; entry < 16; ++entry) {
            machine->out(pc98::map::kPortPaletteIndex, uint8_t(entry));
            machine->out(pc98::map::kPortPaletteGreen, uint8_t(entry));
            machine->out(pc98::map::kPortPaletteRed, uint8_t(15 - entry));
            machine->out(pc98::map::kPortPaletteBlue, uint8_t(entry / 2));
        }
        for (int plane = 0; plane < 4; ++plane)
            for (int i = 0; i < 32000; ++i)
                machine->memory().plane(0, plane)[i] =
                    uint8_t(i * (plane + 3) / 7 + (i / 80) * plane);
        for (int i = 0; i < 2000; ++i) {
            machine->memory().textCodes()[2 * i] = uint8_t('A' + i % 26);
            machine->memory().textCodes()[2 * i + 1] = 0;
            machine->memory().textAttributes()[2 * i] = uint8_t(0x21 | (i % 7) << 5);
        }
    }
    pc98::Picture composed() {
        pc98::Picture picture;
        pc98::compose(*machine, picture);
        return picture;
    }
};

// Each protocol, at the scale that fits: the first picture, then after one text cell
// changes, after single dots change where a dot's scaled pixels fall into two cells, after
// the graphics change, and once the terminal has changed its size, the screen shows the
// composed picture, black around it; a cell's change sends a small part of what the first
// picture took.
TEST_F(TerminalPicturesTest, EveryChangeShowsTheComposedPicture) {
    struct Case {
        TerminalGraphics protocol;
        TermGeometry geometry;
        int scale;
        bool digital = false;  // the eight colours of the text alone (PNGs of 4-bit dots)
        TermGeometry resized{0, 0};
    };
    const std::vector<Case> cases{
        {TerminalGraphics::Sixels, {110, 34, 6, 13}, 1},
        {TerminalGraphics::Sixels, {132, 43, 10, 20}, 2, false, {100, 30, 10, 20}},
        {TerminalGraphics::Sixels, {150, 43, 9, 20}, 2},  // a dot's two pixels in two cells
        {TerminalGraphics::Kitty, {132, 43, 10, 20}, 2, false, {100, 30, 10, 20}},
        {TerminalGraphics::Kitty, {100, 30, 7, 15}, 1},
        {TerminalGraphics::Kitty, {100, 30, 7, 15}, 1, true},
        {TerminalGraphics::Kitty, {150, 43, 9, 20}, 2, true},
        {TerminalGraphics::Iterm, {110, 34, 6, 13}, 1},
        {TerminalGraphics::Iterm, {110, 34, 7, 13}, 1, true},
        {TerminalGraphics::Sixels, {132, 40, 10, 20}, 1},  // the last row kept free
        {TerminalGraphics::Kitty, {132, 40, 10, 20}, 2},   // kitty images may fill it
        {TerminalGraphics::Sixels, {80, 25, 0, 0}, 1},     // pixels unknown: whole pictures
        {TerminalGraphics::Sixels, {216, 66, 6, 13, 1000, 1000}, 1},  // the largest image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.protocol) << ": " << c.geometry.columns << "x" << c.geometry.rows
                     << " of " << c.geometry.cellWidth << "x" << c.geometry.cellHeight);
        SetUp();
        for (int entry = 0; entry < 16 && c.digital; ++entry) {  // entry 8 + n as n
            machine->out(0xA8, uint8_t(entry));
            machine->out(0xAA, entry & 4 ? 15 : 0);
            machine->out(0xAC, entry & 2 ? 15 : 0);
            machine->out(0xAE, entry & 1 ? 15 : 0);
        }
        frontend::PictureScreen terminal(c.protocol, c.geometry);
        EXPECT_EQ(terminal.scale(), c.scale);
        const bool sixels = c.protocol == TerminalGraphics::Sixels;
        const int cw = c.geometry.cellWidth ? c.geometry.cellWidth : 8;
        const int ch = c.geometry.cellHeight ? c.geometry.cellHeight : 16;
        Screen screen{cw, ch, std::max(c.geometry.columns * cw, 640 * c.scale),
                      std::max(c.geometry.rows * ch, 400 * c.scale)};
        const std::string first = terminal.update(*machine, false, true);
        screen.draw(first);
        EXPECT_EQ(screen.wrong(composed(), c.scale, sixels), 0);
        EXPECT_EQ(terminal.update(*machine, false, false), "");

        machine->memory().textCodes()[2 * (80 * 12 + 40)] = '#';
        const std::string cell = terminal.update(*machine, false, false);
        screen.draw(cell);
        EXPECT_EQ(screen.wrong(composed(), c.scale, sixels), 0);
        if (c.geometry.cellWidth) {
            EXPECT_LT(cell.size() * 10, first.size());
        }

        // Dots 4, 13, 22 and 31 of line 192 (the top line of a text row, clear of the
        // letters' dots), one at a time.
        for (int x : {4, 13, 22, 31}) {
            SCOPED_TRACE(x);
            const pc98::Picture before = composed();
            for (int plane = 0; plane < 4; ++plane)
                machine->memory().plane(0, plane)[192 * 80 + x / 8] ^= uint8_t(0x80 >> x % 8);
            ASSERT_NE(composed().at(x, 192), before.at(x, 192));
            screen.draw(terminal.update(*machine, false, true));
            EXPECT_EQ(screen.wrong(composed(), c.scale, sixels), 0);
        }

        for (int i = 0; i < 8000; ++i) machine->memory().plane(0, 1)[i] ^= 0x5A;
        screen.draw(terminal.update(*machine, false, true));
        EXPECT_EQ(screen.wrong(composed(), c.scale, sixels), 0);

        terminal.forget();
        screen.draw(terminal.update(*machine, false, false));
        EXPECT_EQ(screen.wrong(composed(), c.scale, sixels), 0);

        if (c.resized.columns) {
            frontend::PictureScreen resized(c.protocol, c.resized);
            screen.draw(resized.update(*machine, false, true));
            EXPECT_EQ(screen.wrong(composed(), resized.scale(), sixels), 0) << "resized";
        }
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
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", TerminalGraphics::Kitty, 0, 0, ""},  // sixels too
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
