// The graphics as libchafa symbols, redone cell by cell on one shared canvas: every cell, on
// every screen, is what a canvas of the cell's own text row makes of it.
#include <gtest/gtest.h>

#if ZUVEL_HAVE_CHAFA

#include <chafa.h>

#include <random>
#include <string>
#include <vector>

#include "accesslog/fixture.h"
#include "accesslog/logs.h"
#include "driver/mainloop.h"
#include "frontend/frontend.h"
#include "frontend/keyscript.h"
#include "frontend/terminal/graphicsymbols.h"
#include "pc98/composer.h"

namespace {

using frontend::TermCell;

// The cells as one canvas for each text row makes them, from the graphics alone.
std::vector<TermCell> RowCanvasCells(pc98::Machine& machine) {
    pc98::Picture graphics;
    pc98::composeGraphics(machine, graphics);
    ChafaCanvas* canvas = frontend::symbolCanvas();
    std::vector<uint8_t> rgb(640 * 16 * 3);
    std::vector<TermCell> cells(2000);
    for (int row = 0; row < 25; ++row) {
        for (int i = 0; i < 640 * 16; ++i) {
            const uint32_t c = graphics.pixels[row * 640 * 16 + i];
            rgb[3 * i] = uint8_t(c >> 16);
            rgb[3 * i + 1] = uint8_t(c >> 8);
            rgb[3 * i + 2] = uint8_t(c);
        }
        chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), 640, 16, 640 * 3);
        for (int x = 0; x < 80; ++x) {
            TermCell& cell = cells[row * 80 + x];
            char utf8[8];
            cell.text.assign(
                utf8, size_t(g_unichar_to_utf8(chafa_canvas_get_char_at(canvas, x, 0), utf8)));
            gint fg = 0, bg = 0;
            chafa_canvas_get_colors_at(canvas, x, 0, &fg, &bg);
            cell.fg = uint32_t(fg < 0 ? 0 : fg) & 0xFFFFFF;
            cell.bg = uint32_t(bg < 0 ? 0 : bg) & 0xFFFFFF;
        }
    }
    chafa_canvas_unref(canvas);
    return cells;
}

// Draws the machine's graphics into `symbols` and expects each cell to be the row canvas's.
void ExpectRowCanvasCells(frontend::GraphicSymbols& symbols, pc98::Machine& machine,
                          const std::string& screen) {
    symbols.draw(machine);
    const std::vector<TermCell> expected = RowCanvasCells(machine);
    int wrong = 0;
    for (int i = 0; i < 2000 && wrong < 5; ++i) {
        TermCell cell;
        symbols.cell(i, cell);
        if (cell == expected[i]) continue;
        ++wrong;
        ADD_FAILURE() << screen << ", cell " << i << ": \"" << cell.text << "\" " << std::hex
                      << cell.fg << "/" << cell.bg << ", a row canvas makes \"" << expected[i].text
                      << "\" " << expected[i].fg << "/" << expected[i].bg;
    }
}

class GraphicSymbolsTest : public accesslog_test::AccessLogTest {};

// Screens of dots, each changing some cells of the one before: single dots, lines, boxes and
// random noise in random palette entries, under palettes of other levels, the other page
// shown and the graphics off.
TEST_F(GraphicSymbolsTest, DrawnDotsGiveTheRowCanvasSymbols) {
    frontend::GraphicSymbols symbols;
    std::mt19937 random(9801);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto dot = [&](int x, int y, int entry) {
        for (int p = 0; p < 4; ++p) {
            uint8_t& byte = machine->plane(machine->displayPage(), p)[y * 80 + x / 8];
            byte = uint8_t(entry >> p & 1 ? byte | 0x80 >> x % 8 : byte & ~(0x80 >> x % 8));
        }
    };
    auto& io = machine->display().io;
    io.graphicsOn = true;
    for (int screen = 0; screen < 60; ++screen) {
        const int x = pick(640), y = pick(400), w = 1 + pick(120), h = 1 + pick(60);
        const int entry = pick(16);
        switch (screen % 6) {
            case 0:
                for (int n = 0; n < 300; ++n) dot(pick(640), pick(400), pick(16));
                break;
            case 1:
                for (int k = 0; k < w && x + k < 640; ++k) dot(x + k, y, entry);
                for (int k = 0; k < h && y + k < 400; ++k) dot(x, y + k, entry);
                break;
            case 2:
                for (int v = y; v < std::min(400, y + h); ++v)
                    for (int u = x; u < std::min(640, x + w); ++u) dot(u, v, entry);
                break;
            case 3:
                io.palette[pick(16)] = uint16_t(random() & 0xFFF);
                break;
            case 4:
                for (int v = y; v < std::min(400, y + h); ++v)
                    for (int u = x; u < std::min(640, x + w); ++u) dot(u, v, pick(16));
                break;
            case 5:
                if (screen % 4 == 1) io.displayPage ^= 1;
                io.graphicsOn = screen % 5 != 0;
                break;
        }
        ExpectRowCanvasCells(symbols, *machine, "screen " + std::to_string(screen));
    }
}

// The program's own screens: the main screen on several days and months, the month's graphs
// by HELP, the log browser opened and paged, and back.
TEST_F(GraphicSymbolsTest, TheProgramsScreensGiveTheRowCanvasSymbols) {
    std::string log;
    const char* nets[] = {"HOSHINO-NET", "KAWASEMI BBS", "MIDORI-NET", "ASAHI-NET", "PC-VAN"};
    for (int month : {11, 12}) {
        for (int day = 1; day <= (month == 11 ? 30 : 21); ++day) {
            for (int n = 0; n < (day * 7 + month) % 9; ++n) {
                test_logs::Call c;
                c.year = 2026;
                c.month = month;
                c.day = day;
                c.hour = (day * 5 + n * 7) % 24;
                c.minute = (n * 13) % 60;
                c.seconds = 60 + (day * 337 + n * 1009) % 5400;
                c.yen = 10 * (1 + c.seconds / 180);
                c.net = nets[(day + n) % 5];
                log += test_logs::Line(c);
            }
        }
    }
    writeFile("QOB.LOG", log);
    machine->setCommandTail("");
    machine->setClock({2026, 12, 10, 12, 0, 0, 0}, false);

    frontend::GraphicSymbols symbols;
    const std::string script =
        "SNAP RIGHT SNAP RIGHT SNAP LEFT SNAP SHIFT+LEFT SNAP HELP SNAP CTRL+RIGHT SNAP "
        "HELP SNAP CTRL+LEFT SNAP UP SNAP HELP SNAP DOWN SNAP RETURN SNAP ROLLUP SNAP "
        "ROLLDOWN SNAP RETURN SNAP HOME SNAP ESC";
    int snaps = 0;
    class SnapHost : public frontend::Frontend {
      public:
        SnapHost(const std::string& script, frontend::KeyPlayer::Snap snap)
            : player_(frontend::parseKeyScript(script), std::move(snap)) {}
        void keyStateRead(pc98::Machine& m, int group) override {
            player_.keyStateRead(m, group);
            if (player_.finished() && ++after_ > 100000) throw pc98::ProgramEnd{-1};
        }
        void needStroke(pc98::Machine& m) override {
            if (!player_.needStroke(m)) throw pc98::ProgramEnd{-1};
        }
        void runCommand(const std::string&) override {}

      private:
        frontend::KeyPlayer player_;
        int after_ = 0;  // key-state reads after the script's last step
    } host(script, [&](pc98::Machine& m, int number) {
        ++snaps;
        ExpectRowCanvasCells(symbols, m, "SNAP " + std::to_string(number));
    });
    EXPECT_EQ(host.run(*machine, ZuvelMain), 0);
    EXPECT_EQ(snaps, 17);
}

}  // namespace

#endif  // ZUVEL_HAVE_CHAFA
