// The terminal frontend: alternate screen, raw mode, hidden cursor; a frame of 80 x 25 cells
// kept and only its changed cells rewritten.
#include "frontend/terminal.h"

#if ZUVEL_HAVE_CHAFA

#include <chafa.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/glyphmap.h"
#include "frontend/interactive.h"
#include "frontend/termkeys.h"
#include "pc98/cg.h"
#include "pc98/composer.h"

namespace frontend {

namespace {

constexpr int kColumns = 80, kRows = 25;
constexpr auto kLoneEsc = std::chrono::milliseconds(30);  // an ESC with nothing after it
// Alternate screen, cursor hidden, colours reset, screen cleared. kLeave undoes this in the
// reverse order, so that the shell's own screen comes back last.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// --- The terminal as signal handlers see it: only async-signal-safe calls on it. --------

struct termios gSaved;                 // the terminal's mode before we took it
volatile sig_atomic_t gTaken = 0;      // we hold the terminal (alternate screen, raw)
volatile sig_atomic_t gEndSignal = 0;  // SIGINT, SIGTERM or SIGHUP came
volatile sig_atomic_t gResized = 0;    // SIGWINCH came
int gWake[2] = {-1, -1};               // self-pipe that ends a wait when a signal comes
// SIGWINCH ends nothing: it is listed here to share the handler and the saving of the old one, and
// onSignal tells it apart.
constexpr std::array<int, 4> kEndSignals{SIGINT, SIGTERM, SIGHUP, SIGWINCH};
constexpr std::array<int, 5> kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Goes on after a short write or an interrupted one, and gives up on any other failure. It must
// stay free of allocation and stdio, because the crash handler reaches it through giveBack.
void writeAll(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= size_t(n);
    }
}

// May be called at any time and any number of times: from close, at exit, around a command, or
// from the crash handler. The flag drops first, so a crash in the middle doesn't start it over.
// TCSADRAIN lets kLeave go out before the mode changes.
void giveBack() {
    if (!gTaken) return;
    gTaken = 0;
    writeAll(kLeave, sizeof kLeave - 1);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gSaved);
}

// A failed write is ignored: when the pipe is full, bytes already wait there to end the poll.
void wake() {
    if (gWake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(gWake[1], &byte, 1);
    }
}

void onSignal(int sig) {
    // write() may change errno, and the interrupted code may be just about to read its own.
    const int saved = errno;
    if (sig == SIGWINCH)
        gResized = 1;
    else
        gEndSignal = 1;
    wake();
    errno = saved;
}

// With the terminal given back, the default action is restored and the signal raised again, so
// that the process still dies of it, with a core dump where that is enabled. The raised signal is
// held until this handler returns.
void onCrash(int sig) {
    giveBack();
    signal(sig, SIG_DFL);
    raise(sig);
}

// The nearest of the 256 xterm colours (6 x 6 x 6 cube and the grey ramp).
int xterm256(uint32_t rgb) {
    const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    // The cube's levels are 0, 95, 135, 175, 215 and 255, and the limits lie midway between them.
    // For 200, (200 - 35) / 40 is 4, which stands for 55 + 160 = 215.
    auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    auto value = [](int l) { return l ? 55 + 40 * l : 0; };
    const int lr = level(r), lg = level(g), lb = level(b);
    const int cube = 16 + 36 * lr + 6 * lg + lb;
    // The ramp runs from 8 to 238 in steps of 10. For 128, 128, 128 the step is 125 / 10 = 12,
    // exactly 128, while the cube offers only 135, so the result is 232 + 12 = 244. A tie goes to
    // the cube.
    const int grey = std::min(23, std::max(0, (r + g + b) / 3 - 3) / 10);
    const int gv = 8 + 10 * grey;
    auto dist = [&](int x, int y, int z) {
        return (r - x) * (r - x) + (g - y) * (g - y) + (b - z) * (b - z);
    };
    return dist(gv, gv, gv) < dist(value(lr), value(lg), value(lb)) ? 232 + grey : cube;
}

// One cell as the terminal shows it.
struct Cell {
    std::string text;         // one column of text, two for the left half of a wide one
    uint32_t fg = 0, bg = 0;  // 0x00RRGGBB
    bool underline = false;
    bool continuation = false;  // the right half of the wide character to the left
    bool operator==(const Cell&) const = default;
};

class Terminal : public Interactive {
  public:
    explicit Terminal(const Settings& settings) : Interactive(settings) {
        const char* colorterm = std::getenv("COLORTERM");
        trueColour_ = colorterm && (std::strcmp(colorterm, "truecolor") == 0 ||
                                    std::strcmp(colorterm, "24bit") == 0);
    }
    // close() must run here, while this class still exists: the base destructor can't reach this
    // override. After an earlier close() it does nothing more.
    ~Terminal() override { close(); }

    // The command gets the terminal in its ordinary mode. Taking it back forgets the shown cells,
    // so the next frame is written whole over whatever the command left. When the terminal wasn't
    // held, it stays that way.
    void runCommand(const std::string& command) override {
        const bool held = gTaken;
        giveBack();
        Interactive::runCommand(command);
        if (held) take();
    }

    void console(const std::string& utf8) override {
        const bool held = gTaken;
        giveBack();
        Interactive::console(utf8);
        if (held) take();
    }

  protected:
    void open(pc98::Machine&) override {
        gEndSignal = 0;
        gResized = 0;
        // Both ends are non-blocking: the write end so that a signal handler can't hang on a full
        // pipe, the read end so that the draining loop in wait() stops once it is empty. Without a
        // pipe the descriptors stay -1, which wake() and poll() pass over.
        if (pipe(gWake) == 0) {
            for (int fd : gWake) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        struct sigaction end {};
        end.sa_handler = onSignal;
        sigemptyset(&end.sa_mask);
        // previous_ holds the old handlers of kEndSignals first and those of kCrashSignals after
        // them; close() relies on the same layout.
        for (size_t i = 0; i < kEndSignals.size(); ++i)
            sigaction(kEndSignals[i], &end, &previous_[i]);
        struct sigaction crash {};
        crash.sa_handler = onCrash;
        sigemptyset(&crash.sa_mask);
        for (size_t i = 0; i < kCrashSignals.size(); ++i)
            sigaction(kCrashSignals[i], &crash, &previous_[kEndSignals.size() + i]);
        // exit() doesn't destroy objects on the heap, so this covers a program that leaves without
        // close(). The static registers it once, however often the terminal is opened.
        static const bool atExitSet = std::atexit(giveBack) == 0;
        (void)atExitSet;
        installed_ = true;
        // The terminal is taken last, once the handlers that give it back are in place.
        take();
    }

    void close() override {
        giveBack();
        if (!installed_) return;
        installed_ = false;
        // The old handlers return before the pipe closes, so that no signal writes to a descriptor
        // that is closed or already used for something else.
        for (size_t i = 0; i < kEndSignals.size(); ++i)
            sigaction(kEndSignals[i], &previous_[i], nullptr);
        for (size_t i = 0; i < kCrashSignals.size(); ++i)
            sigaction(kCrashSignals[i], &previous_[kEndSignals.size() + i], nullptr);
        for (int& fd : gWake) {
            ::close(fd);
            fd = -1;
        }
        if (canvas_) chafa_canvas_unref(canvas_);
        canvas_ = nullptr;
    }

    void wait(pc98::Machine& machine, Clock::duration timeout) override {
        // The wait may not outlast the time a lone ESC is given: if it came 10 ms ago, at most 20
        // ms remain, and takeKeys below can then take it as a key.
        if (!pending_.empty() && pending_[0] == '\x1b')
            timeout = std::min(timeout,
                               std::max(Clock::duration::zero(), escAt_ + kLoneEsc - Clock::now()));
        // poll() skips a negative descriptor. A stdin that has ended would report itself ready at
        // once every time and turn the wait into a busy loop.
        std::array<pollfd, 2> fds{
            {{inputOpen_ ? STDIN_FILENO : -1, POLLIN, 0}, {gWake[0], POLLIN, 0}}};
        // Rounded up, since a remainder under a millisecond would become 0 and make the caller
        // spin until it had passed.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        // A signal that came just before poll() has left a byte in the pipe, so the wait still
        // ends at once. One that comes during it may make poll() fail, which is why the flags are
        // tested outside this block.
        if (poll(fds.data(), fds.size(), int(ms)) > 0) {
            if (fds[0].revents) readInput();
            char drain[64];
            if (fds[1].revents)
                while (::read(gWake[0], drain, sizeof drain) > 0) {
                }
        }
        // The flag isn't cleared, so later waits call endAsEsc again.
        if (gEndSignal) endAsEsc();
        if (gResized) {
            // Cleared before the work, so that another resize arriving meanwhile is seen at the
            // next wait.
            gResized = 0;
            shown_.clear();
            invalidate();
        }
        // Runs after a plain timeout too, because a lone ESC becomes a key by time passing and not
        // by new input.
        takeKeys(machine);
    }

    void present(pc98::Machine& machine, bool hideBlinking) override {
        if (!gTaken) return;
        winsize size{};
        // A terminal that can't tell its size, or gives 0 columns, is drawn to as if it were large
        // enough.
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
            (size.ws_col < kColumns || size.ws_row < kRows)) {
            askToEnlarge(size.ws_col, size.ws_row);
            return;
        }
        buildFrame(machine, hideBlinking);
        writeChanges();
    }

  private:
    // The mode is read anew each time, so changes made while the terminal was given back are kept.
    // gSaved must be filled before gTaken is set, as giveBack trusts it from then on; gTaken is
    // set before kEnter goes out, so that a crash midway still leaves the alternate screen.
    void take() {
        if (tcgetattr(STDIN_FILENO, &gSaved) == 0) {
            struct termios raw = gSaved;
            cfmakeraw(&raw);
            tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
        }
        gTaken = 1;
        writeAll(kEnter, sizeof kEnter - 1);
        shown_.clear();
        invalidate();
    }

    void askToEnlarge(int columns, int rows) {
        std::string text = "ZUVEL: please enlarge this terminal to 80 x 25 (it is " +
                           std::to_string(columns) + " x " + std::to_string(rows) + ")";
        // Cut to the terminal's width so that it doesn't wrap; the text is ASCII, one byte a
        // column.
        text.resize(std::min(text.size(), size_t(columns)));
        const std::string out = "\x1b[0m\x1b[2J\x1b[H" + text;
        writeAll(out.data(), out.size());
        // The message has overwritten the frame, so the first frame after enlarging must be
        // written whole.
        shown_.clear();
    }

    void readInput() {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) {  // the terminal is gone: nobody can press a key any more
            inputOpen_ = false;
            endAsEsc();
            return;
        }
        if (n < 0) return;
        // The time is noted only for an ESC that begins the pending bytes. One that arrives behind
        // others gets its time in takeKeys, when it reaches the front.
        if (pending_.empty() && buffer[0] == '\x1b') escAt_ = Clock::now();
        pending_.append(buffer, size_t(n));
    }

    // Works through the pending bytes from the front, one input at a time. `more` tells
    // readTermKey that the rest of a sequence may still be on its way; an incomplete one stays in
    // pending_ for a later wait.
    void takeKeys(pc98::Machine& machine) {
        while (!pending_.empty()) {
            const bool more = Clock::now() - escAt_ < kLoneEsc;
            const TermInput in = readTermKey(pending_, more);
            if (in.kind == TermInput::Kind::Incomplete) return;
            if (in.kind == TermInput::Kind::Key) queueStep(machine, in.step);
            if (in.kind == TermInput::Kind::End) endAsEsc();
            pending_.erase(0, in.length);
            if (!pending_.empty() && pending_[0] == '\x1b') escAt_ = Clock::now();
        }
    }

    // --- Drawing ---------------------------------------------------------------------------

    // The graphics as terminal symbols, redone only when the displayed graphics changed.
    void drawGraphics() {
        // The canvas keeps its symbols between frames. The first call finds none and draws
        // whatever graphicsChanged() says.
        if (canvas_ && !shownScreen().graphicsChanged()) return;
        if (!canvas_) canvas_ = newCanvas();
        std::vector<uint8_t> rgb(size_t(pc98::Picture::kWidth) * pc98::Picture::kHeight * 3);
        for (size_t i = 0; i < picture_.pixels.size(); ++i) {
            rgb[3 * i] = uint8_t(picture_.pixels[i] >> 16);
            rgb[3 * i + 1] = uint8_t(picture_.pixels[i] >> 8);
            rgb[3 * i + 2] = uint8_t(picture_.pixels[i]);
        }
        chafa_canvas_draw_all_pixels(canvas_, CHAFA_PIXEL_RGB8, rgb.data(), pc98::Picture::kWidth,
                                     pc98::Picture::kHeight, pc98::Picture::kWidth * 3);
    }

    static ChafaCanvas* newCanvas() {
        ChafaSymbolMap* symbols = chafa_symbol_map_new();
        chafa_symbol_map_add_by_tags(
            symbols, ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                     CHAFA_SYMBOL_TAG_SPACE));
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        // The canvas works in 24-bit colour even for a 256-colour terminal; colour() does the
        // reduction when the cell is written.
        chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
        chafa_canvas_config_set_geometry(config, kColumns, kRows);
        // A cell is 8 x 16 dots, so the 80 x 25 grid covers 640 x 400 and each canvas cell matches
        // one text cell.
        chafa_canvas_config_set_cell_geometry(config, 8, 16);
        chafa_canvas_config_set_symbol_map(config, symbols);
        ChafaCanvas* canvas = chafa_canvas_new(config);
        // The canvas keeps what it needs of the configuration, so the references held here can go.
        chafa_canvas_config_unref(config);
        chafa_symbol_map_unref(symbols);
        return canvas;
    }

    // The colour most of the cell's dots that `lit` leaves clear show (the graphics there).
    uint32_t under(int index, const pc98::CellDots& lit) const {
        std::array<std::pair<uint32_t, int>, 16> seen{};
        int kinds = 0;
        // The cell's top left dot: index 81 is column 1 of row 1, so x0 is 8 and y0 is 16.
        const int x0 = index % kColumns * 8, y0 = index / kColumns * 16;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (lit[y] & (0x80 >> x)) continue;
                const uint32_t c = picture_.at(x0 + x, y0 + y);
                int k = 0;
                while (k < kinds && seen[k].first != c) ++k;
                // Once sixteen colours are listed, a further one isn't counted.
                if (k == kinds && kinds < int(seen.size())) seen[kinds++] = {c, 0};
                if (k < kinds) ++seen[k].second;
            }
        }
        int best = 0;
        // On a tie the colour met first wins. A cell with no clear dot has no colour to count and
        // gives black.
        for (int k = 1; k < kinds; ++k)
            if (seen[k].second > seen[best].second) best = k;
        return kinds ? seen[best].first : 0;
    }

    // The text of cell `index` and whether it is the left half of a wide character; empty
    // text when the cell is better shown as symbols of its picture.
    std::string cellText(pc98::Machine& machine, int index, bool& wide) const {
        const uint8_t* codes = machine.textCodes();
        const uint8_t b0 = codes[2 * index], b1 = codes[2 * index + 1];
        // Set here because several of the returns below leave it alone.
        wide = false;
        if (b1 == 0) return ankText(b0);
        const int row = b0 & 0x7F;
        // Rows 09h and 0Ah hold half-width characters and are tested before the right-half bit
        // below. In row 0Ah the second byte gets its high bit: 31h becomes B1h, which ankText
        // turns into U+FF71.
        if (row == 0x09) return ankText(b1);
        if (row == 0x0A) return ankText(uint8_t((b1 & 0x7F) | 0x80));
        if (row == 0x0B || b0 & 0x80) return {};
        const bool pair = pc98::pairedCells(codes, index);
        // The first byte is stored less 20h: the bytes 04h 22h give 2422h, a hiragana.
        const uint16_t jis = uint16_t((row + 0x20) << 8 | b1);
        if (row == 0x56 || row == 0x57) {
            wide = pair;
            return userGlyphText(jis, pair);
        }
        if (!pair) return {};
        wide = true;
        std::string text = jisText(jis);
        // The text must fill exactly two columns, or the cells after it on the row would shift.
        const int columns = textColumns(text);
        if (columns == 1) return text + " ";
        return columns == 2 ? text : "〓";
    }

    static std::string ankText(uint8_t c) {
        if (c >= 0x20 && c <= 0x7E) return std::string(1, char(c));
        if (c >= 0xA1 && c <= 0xDF) {  // half-width katakana, U+FF61..U+FF9F
            const int u = 0xFF61 + c - 0xA1;
            // Three UTF-8 bytes: B1h is U+FF71, written EF BD B1.
            return {char(0xE0 | u >> 12), char(0x80 | (u >> 6 & 0x3F)), char(0x80 | (u & 0x3F))};
        }
        return c == 0 ? " " : "?";
    }

    void buildFrame(pc98::Machine& machine, bool hideBlinking) {
        // The picture comes first, since drawGraphics and under() both read it, and symbolCell
        // needs the canvas that drawGraphics fills.
        pc98::compose(machine, picture_, hideBlinking);
        drawGraphics();
        const uint8_t* attributes = machine.textAttributes();
        frame_.assign(kColumns * kRows, Cell{});
        for (int i = 0; i < kColumns * kRows; ++i) {
            Cell& cell = frame_[i];
            // The left half has already marked this cell; its text stays empty, as the wide
            // character covers it.
            if (cell.continuation) continue;
            const uint8_t a = attributes[2 * i];
            const pc98::CellLook look = pc98::cellLook(machine, i, hideBlinking);
            const bool shown = (a & 0x01) && !(hideBlinking && (a & 0x02));
            const bool reverse = a & 0x04;
            const bool vline = (a & 0x10) && machine.verticalLineMode();
            cell.underline = a & 0x08;
            bool wide = false;
            std::string text = cellText(machine, i, wide);
            // A wide character counts as blank only when neither half has a dot, so one with an
            // empty left half is still written as text.
            const bool lit = shown && !(blank(machine, i) && (!wide || blank(machine, i + 1)));
            if (lit && !text.empty()) {
                // A terminal cell has one background, so the graphics behind a character shrink to
                // their commonest colour.
                const uint32_t back = under(i, look.dots);
                cell.text = std::move(text);
                cell.fg = reverse ? back : look.rgb;
                cell.bg = reverse ? look.rgb : back;
                if (wide) frame_[i + 1].continuation = true;
            } else if (lit) {
                symbolCell(i, cell);
            } else if (reverse) {
                // A reversed cell with nothing lit is a solid block: a space on the text colour.
                cell.text = " ";
                cell.bg = look.rgb;
            } else if (vline || cell.underline) {
                // Text can carry the vertical line but not both lines; the underline flag stays
                // set, so the two can show together.
                cell.text = vline ? "▏" : " ";
                cell.fg = look.rgb;
                cell.bg = under(i, look.dots);
            } else {
                symbolCell(i, cell);
            }
        }
    }

    // Whether cell `index`'s character has no lit dots of its own.
    static bool blank(pc98::Machine& machine, int index) {
        const uint8_t* codes = machine.textCodes();
        return pc98::cellGlyph(machine.cg(), codes[2 * index], codes[2 * index + 1]) ==
               pc98::CellDots{};
    }

    void symbolCell(int index, Cell& cell) const {
        const gunichar c = chafa_canvas_get_char_at(canvas_, index % kColumns, index / kColumns);
        gint fg = 0, bg = 0;
        chafa_canvas_get_colors_at(canvas_, index % kColumns, index / kColumns, &fg, &bg);
        char utf8[8];
        const int n = g_unichar_to_utf8(c, utf8);
        cell.text.assign(utf8, size_t(n));
        // Chafa gives -1 for a transparent colour, which is shown as black.
        cell.fg = uint32_t(fg < 0 ? 0 : fg) & 0xFFFFFF;
        cell.bg = uint32_t(bg < 0 ? 0 : bg) & 0xFFFFFF;
        cell.underline = false;
    }

    std::string colour(bool foreground, uint32_t rgb) const {
        // Both forms begin with a semicolon because they continue the "\x1b[0" that writeChanges
        // opens.
        if (trueColour_)
            return std::string(foreground ? ";38;2;" : ";48;2;") + std::to_string(rgb >> 16 & 255) +
                   ";" + std::to_string(rgb >> 8 & 255) + ";" + std::to_string(rgb & 255);
        return std::string(foreground ? ";38;5;" : ";48;5;") + std::to_string(xterm256(rgb));
    }

    // Builds the whole update as one string and sends it with one writeAll. It relies on shown_
    // matching the terminal, so whatever else writes there must clear shown_; its size then
    // differs from the frame's and every cell is sent.
    void writeChanges() {
        const bool all = shown_.size() != frame_.size();
        std::string out = all ? "\x1b[0m\x1b[2J" : "";
        int cursor = -1;            // cell the terminal's cursor stands on; -1 unknown
        const Cell* pen = nullptr;  // the cell whose colours the terminal's pen has
        for (int i = 0; i < kColumns * kRows; ++i) {
            const Cell& cell = frame_[i];
            if (cell.continuation) continue;
            const bool wide = i + 1 < kColumns * kRows && frame_[i + 1].continuation;
            // A wide character is also rewritten when only its right half differs, as that half
            // has no text of its own to send.
            const bool changed =
                all || !(cell == shown_[i]) || (wide && !(frame_[i + 1] == shown_[i + 1]));
            if (!changed) continue;
            // Neighbouring changed cells follow one another without a move. The terminal counts
            // from 1, so cell 81 is addressed as 2;2.
            if (cursor != i)
                out += "\x1b[" + std::to_string(i / kColumns + 1) + ";" +
                       std::to_string(i % kColumns + 1) + "H";
            // The sequence starts with a reset, which also ends the underline of the cell before.
            // Cells with the same look share one sequence.
            if (!pen || pen->fg != cell.fg || pen->bg != cell.bg ||
                pen->underline != cell.underline)
                out += std::string("\x1b[0") + (cell.underline ? ";4" : "") +
                       colour(true, cell.fg) + colour(false, cell.bg) + "m";
            pen = &cell;
            out += cell.text;
            cursor = i + (wide ? 2 : 1);
            // After the last column a terminal may hold its cursor there until the next character,
            // so the next cell is addressed outright.
            if (cursor % kColumns == 0) cursor = -1;  // the terminal waits to wrap
        }
        writeAll(out.data(), out.size());
        shown_ = frame_;
    }

    bool trueColour_ = false;  // COLORTERM says 24-bit colour
    bool installed_ = false;   // our signal handlers are in place
    bool inputOpen_ = true;    // stdin has not ended
    std::array<struct sigaction, kEndSignals.size() + kCrashSignals.size()> previous_{};
    std::string pending_;            // input bytes not yet read as keys
    Clock::time_point escAt_;        // when the ESC that begins pending_ came
    pc98::Picture picture_;          // the composed picture
    ChafaCanvas* canvas_ = nullptr;  // the graphics as symbols
    std::vector<Cell> frame_;        // the frame being built
    std::vector<Cell> shown_;        // what the terminal shows; empty: unknown
};

}  // namespace

// Terminal's own constructor only reads COLORTERM; the screen and the signal handlers are left
// alone until open().
std::unique_ptr<Frontend> makeTerminal(const Settings& settings) {
    return std::make_unique<Terminal>(settings);
}

}  // namespace frontend

#endif  // ZUVEL_HAVE_CHAFA
