// The terminal frontend: alternate screen, raw mode, hidden cursor; the screen drawn by a
// TermScreen, which writes only what changed. Ctrl+Z (or SIGTSTP) gives the terminal back
// and stops; SIGCONT takes it again and redraws everything.
#include "frontend/terminal/terminal.h"

#if ZUVEL_HAVE_CHAFA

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
#include <optional>
#include <string>
#include <vector>

#include "frontend/interactive.h"
#include "frontend/terminal/termkeys.h"
#include "frontend/terminal/termprobe.h"
#include "frontend/terminal/termscreen.h"

namespace frontend {

namespace {

constexpr int kColumns = pc98::map::kTextColumns;
constexpr int kSymbolRows = 24;  // symbols leave a row out where the terminal has no 25th
constexpr auto kLoneEsc = std::chrono::milliseconds(30);    // an ESC with nothing after it
constexpr auto kWokenAfter = std::chrono::milliseconds(1);  // a poll that waited for input
constexpr auto kAskFor = std::chrono::milliseconds(500);    // the longest wait for answers
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
// The kitty keyboard protocol: asked whether it is there (the answer is CSI ? flags u), our
// flags pushed on the answer, popped on leaving.
constexpr char kAskKeyboard[] = "\x1b[?u";
constexpr char kPopKeyboard[] = "\x1b[<u";

// --- The terminal as signal handlers see it: only async-signal-safe calls on it. --------

struct termios gSaved;                      // the terminal's mode before we took it
volatile sig_atomic_t gTaken = 0;           // we hold the terminal (alternate screen, raw)
volatile sig_atomic_t gEndSignal = 0;       // SIGINT, SIGTERM or SIGHUP came
volatile sig_atomic_t gResized = 0;         // SIGWINCH came
volatile sig_atomic_t gSuspend = 0;         // SIGTSTP came: stop when the program next waits
volatile sig_atomic_t gContinued = 0;       // SIGCONT came
volatile sig_atomic_t gKeyboardPushed = 0;  // our keyboard protocol flags are in force
int gWake[2] = {-1, -1};                    // self-pipe that ends a wait when a signal comes
constexpr std::array<int, 6> kEndSignals{SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};
constexpr std::array<int, 5> kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void writeAll(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= size_t(n);
    }
}

void popKeyboard() {
    if (gKeyboardPushed) writeAll(kPopKeyboard, sizeof kPopKeyboard - 1);
    gKeyboardPushed = 0;
}

void giveBack() {
    if (!gTaken) return;
    gTaken = 0;
    popKeyboard();
    writeAll(kLeave, sizeof kLeave - 1);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gSaved);
}

void wake() {
    if (gWake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(gWake[1], &byte, 1);
    }
}

void onSignal(int sig) {
    const int saved = errno;
    if (sig == SIGWINCH)
        gResized = 1;
    else if (sig == SIGTSTP)
        gSuspend = 1;
    else if (sig == SIGCONT)
        gContinued = 1;
    else
        gEndSignal = 1;
    wake();
    errno = saved;
}

void onCrash(int sig) {
    giveBack();
    signal(sig, SIG_DFL);
    raise(sig);
}

class Terminal : public Interactive {
  public:
    explicit Terminal(const Settings& settings)
        : Interactive(settings), readBack_(settings.readBack), asked_(settings.terminalGraphics) {}
    ~Terminal() override { close(); }

    void runCommand(const std::string& command) override {
        const bool held = gTaken;
        release();
        Interactive::runCommand(command);
        if (held) take();
    }

    void console(const std::string& utf8) override {
        const bool held = gTaken;
        release();
        Interactive::console(utf8);
        if (held) take();
    }

    // The symbols show the graphic texts as text, and a terminal of pictures may come to
    // symbols when it shrinks: the machine keeps them from the program's first drawing on.
    int run(pc98::Machine& machine, void (*program)()) override {
        machine.keepGraphicTexts();
        return Interactive::run(machine, program);
    }

  protected:
    void open(pc98::Machine&) override {
        gEndSignal = 0;
        gResized = 0;
        if (pipe(gWake) == 0) {
            for (int fd : gWake) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        struct sigaction end {};
        end.sa_handler = onSignal;
        sigemptyset(&end.sa_mask);
        for (size_t i = 0; i < kEndSignals.size(); ++i)
            sigaction(kEndSignals[i], &end, &previous_[i]);
        struct sigaction crash {};
        crash.sa_handler = onCrash;
        sigemptyset(&crash.sa_mask);
        for (size_t i = 0; i < kCrashSignals.size(); ++i)
            sigaction(kCrashSignals[i], &crash, &previous_[kEndSignals.size() + i]);
        static const bool atExitSet = std::atexit(giveBack) == 0;
        (void)atExitSet;
        installed_ = true;
        take();
        chooseScreen();
    }

    void close() override {
        release();
        if (!installed_) return;
        installed_ = false;
        if (tooSmall_) {
            const std::string line = pictureSizeNeeded();
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
        }
        for (size_t i = 0; i < kEndSignals.size(); ++i)
            sigaction(kEndSignals[i], &previous_[i], nullptr);
        for (size_t i = 0; i < kCrashSignals.size(); ++i)
            sigaction(kCrashSignals[i], &previous_[kEndSignals.size() + i], nullptr);
        for (int& fd : gWake) {
            ::close(fd);
            fd = -1;
        }
    }

    void wait(pc98::Machine& machine, Clock::duration timeout) override {
        if (!pending_.empty() && pending_[0] == '\x1b')
            timeout = std::min(timeout,
                               std::max(Clock::duration::zero(), undecidedUntil() - Clock::now()));
        if (const auto due = keys_.due())
            timeout = std::min(timeout, std::max(Clock::duration::zero(), *due - Clock::now()));
        std::array<pollfd, 2> fds{
            {{inputOpen_ ? STDIN_FILENO : -1, POLLIN, 0}, {gWake[0], POLLIN, 0}}};
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        const Clock::time_point start = Clock::now();
        const int ready = poll(fds.data(), fds.size(), int(ms));
        const Clock::time_point looked = Clock::now();
        if (ready > 0) {
            // Bytes that woke the poll came just now; bytes there at once may have come at
            // any time since the input was last seen empty (the program was busy).
            if (fds[0].revents) readInput(looked - start >= kWokenAfter ? looked : lastLook_);
            char drain[64];
            if (fds[1].revents)
                while (::read(gWake[0], drain, sizeof drain) > 0) {
                }
        }
        if (keysLost_)
            machine.keyboard().strokes().releaseAll();  // let go while the terminal was not ours
        keysLost_ = false;
        if (gEndSignal) endAsEsc();
        if (gContinued) {  // stopped by someone else: the terminal may have been changed
            gContinued = 0;
            if (gTaken) retake();
        }
        if (gResized) {
            gResized = 0;
            chooseScreen();
            invalidate();
        }
        lastLook_ = looked;
        takeKeys(machine);
        // A held-back ESC or RETURN acts once its gap has passed with nothing after it; a
        // sequence still undecided came within the gap, and is taken with its own time.
        if (pending_.empty()) keys_.flush(machine, looked);
        if (gSuspend) suspend();
    }

    void present(pc98::Machine& machine, bool hideBlinking) override {
        if (!gTaken || !screen_) return;
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
            (size.ws_col < kColumns || size.ws_row < kSymbolRows)) {
            askToEnlarge();
            return;
        }
        const std::string out =
            screen_->update(machine, hideBlinking, shownScreen().graphicsChanged());
        writeAll(out.data(), out.size());
    }

  private:
    void take() {
        if (tcgetattr(STDIN_FILENO, &gSaved) == 0) haveSaved_ = true;
        gTaken = 1;
        retake();
    }

    // Raw mode and the alternate screen (again), everything redrawn.
    void retake() {
        if (haveSaved_) {
            struct termios raw = gSaved;
            cfmakeraw(&raw);
            tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
        }
        writeAll(kEnter, sizeof kEnter - 1);
        popKeyboard();
        writeAll(kAskKeyboard, sizeof kAskKeyboard - 1);
        if (screen_) screen_->forget();
        invalidate();
    }

    // Gives the terminal back, what the screen left in it first.
    void release() {
        if (gTaken && screen_) {
            const std::string out = screen_->leaving();
            writeAll(out.data(), out.size());
        }
        giveBack();
    }

    bool pictures() const {
        return mode_ == TerminalGraphics::Sixels || mode_ == TerminalGraphics::Kitty ||
               mode_ == TerminalGraphics::Iterm;
    }

    // How the terminal shows the screen: as asked, or (auto) as its environment and its
    // answers tell; for pictures, its size in cells and pixels. Asked again after a resize.
    void chooseScreen() {
        TermGeometry geometry;
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
            geometry.columns = size.ws_col;
            geometry.rows = size.ws_row;
            const int width = cellPixels(size.ws_xpixel, size.ws_col);
            const int height = cellPixels(size.ws_ypixel, size.ws_row);
            if (width > 0 && height > 0) {
                geometry.cellWidth = width;
                geometry.cellHeight = height;
            }
        }
        const bool first = mode_ == TerminalGraphics::Auto;
        if (first) {
            mode_ = asked_;
            if (mode_ == TerminalGraphics::Auto)
                mode_ = graphicsFromEnvironment(
                    [](const char* name) -> const char* { return std::getenv(name); });
        }
        // The answers tell the protocol, at first, and the sizes, which a resize changes
        // (xterm's largest sixel image follows its window): they are asked again then.
        if (mode_ != TerminalGraphics::Symbols &&
            (mode_ == TerminalGraphics::Auto || geometry.cellWidth == 0 || !first)) {
            const TermAnswers answers = ask();
            if (first) mode_ = chooseGraphics(mode_, answers);
            const int fromWidth = cellPixels(answers.width, geometry.columns);
            const int fromHeight = cellPixels(answers.height, geometry.rows);
            if (geometry.cellWidth == 0 && fromWidth > 0 && fromHeight > 0) {
                cellWidth_ = fromWidth;
                cellHeight_ = fromHeight;
            } else if (geometry.cellWidth == 0 && answers.cellWidth > 0) {
                cellWidth_ = answers.cellWidth;
                cellHeight_ = answers.cellHeight;
            }
            largestWidth_ = answers.largestWidth;
            largestHeight_ = answers.largestHeight;
        }
        if (geometry.cellWidth == 0) {  // the cell's size does not change with the window's
            geometry.cellWidth = cellWidth_;
            geometry.cellHeight = cellHeight_;
        }
        cellWidth_ = geometry.cellWidth;
        cellHeight_ = geometry.cellHeight;
        geometry.largestWidth = largestWidth_;
        geometry.largestHeight = largestHeight_;
        // A terminal too small for the picture even at scale 1 shows symbols until it grows.
        if (pictures() && PictureScreen::fittingScale(mode_, geometry) > 0) {
            screen_ = std::make_unique<PictureScreen>(mode_, geometry);
            return;
        }
        if (pictures()) tooSmall_ = geometry;
        const char* colorterm = std::getenv("COLORTERM");
        const bool trueColour = colorterm && (std::strcmp(colorterm, "truecolor") == 0 ||
                                              std::strcmp(colorterm, "24bit") == 0);
        screen_ = std::make_unique<SymbolScreen>(readBack_, trueColour, geometry.rows);
    }

    // The line said on leaving a terminal whose pictures did not fit at some time: what
    // they need, in pixels and in cells of its font (when known).
    std::string pictureSizeNeeded() const {
        const TermGeometry& g = *tooSmall_;
        constexpr int kWidth = pc98::Picture::kWidth, kHeight = pc98::Picture::kHeight;
        const int extraRow = mode_ == TerminalGraphics::Kitty ? 0 : 1;  // see fittingScale
        // Where the text area holds the picture, the terminal's largest image is what is short.
        const bool cellsKnown = g.cellWidth > 0 && g.cellHeight > 0;
        if (!cellsKnown ||
            (g.columns * g.cellWidth >= kWidth && (g.rows - extraRow) * g.cellHeight >= kHeight))
            return "zuvel: pictures need images of " + std::to_string(kWidth) + " x " +
                   std::to_string(kHeight) + " pixels; the terminal took at most " +
                   std::to_string(g.largestWidth) + " x " + std::to_string(g.largestHeight) +
                   ", so symbols were shown\n";
        const int columns = std::max(kColumns, (kWidth + g.cellWidth - 1) / g.cellWidth);
        const int rows = (kHeight + g.cellHeight - 1) / g.cellHeight + extraRow;
        return "zuvel: pictures need " + std::to_string(columns * g.cellWidth) + " x " +
               std::to_string(rows * g.cellHeight) + " pixels, " + std::to_string(columns) + " x " +
               std::to_string(rows) + " cells with this font (" + std::to_string(g.cellWidth) +
               " x " + std::to_string(g.cellHeight) + " pixels a cell); the terminal had " +
               std::to_string(g.columns) + " x " + std::to_string(g.rows) +
               ", so symbols were shown\n";
    }

    // Puts kProbe to the terminal and reads its answers, until the last comes, kAskFor
    // passes or kMostAnswerBytes came; what else comes meanwhile is kept as typed input.
    TermAnswers ask() {
        writeAll(kProbe.data(), kProbe.size());
        std::string heard;
        TermAnswers answers;
        const auto until = Clock::now() + kAskFor;
        while (!answers.done && Clock::now() < until && heard.size() < kMostAnswerBytes) {
            pollfd in{STDIN_FILENO, POLLIN, 0};
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
            if (poll(&in, 1, int(left.count())) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) break;
            heard.append(buffer, size_t(n));
            answers = readAnswers(heard);
        }
        pending_ += answers.other;
        heardAt_ = Clock::now();
        if (!pending_.empty() && pending_[0] == '\x1b') escAt_ = heardAt_;
        return answers;
    }

    // Gives the terminal back and stops as a job does; takes it again once continued.
    void suspend() {
        gSuspend = 0;
        const bool held = gTaken;
        release();
        struct sigaction stop = {};
        struct sigaction mine = {};
        stop.sa_handler = SIG_DFL;
        sigemptyset(&stop.sa_mask);
        sigaction(SIGTSTP, &stop, &mine);
        raise(SIGTSTP);  // here the process stands until SIGCONT
        sigaction(SIGTSTP, &mine, nullptr);
        gContinued = 0;
        keysLost_ = true;
        if (held) take();
    }

    // The terminal has the kitty keyboard protocol: its key events from now on have
    // releases, and modifiers of their own.
    void useKeyboardProtocol() {
        if (gKeyboardPushed || !gTaken) return;
        const std::string push = "\x1b[>" + std::to_string(kKeyboardFlags) + "u";
        writeAll(push.data(), push.size());
        gKeyboardPushed = 1;
        keys_.reportReleases();
    }

    // One short line, whole in a pane of 40 columns; a narrower one wraps it.
    void askToEnlarge() {
        const std::string out = "\x1b[0m\x1b[2J\x1b[Hplease enlarge this terminal to 80 x 24";
        writeAll(out.data(), out.size());
        if (screen_) screen_->forget();
    }

    // Reads what input is there; `arrival`: the earliest it can have come.
    void readInput(Clock::time_point arrival) {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) {  // the terminal is gone: nobody can press a key any more
            inputOpen_ = false;
            endAsEsc();
            return;
        }
        if (n < 0) return;
        heardAt_ = Clock::now();
        if (pending_.empty() && buffer[0] == '\x1b') escAt_ = heardAt_;
        pending_.append(buffer, size_t(n));
        arrival_ = arrival;
    }

    // Until when the ESC that begins pending_ may still be the start of a longer sequence: a
    // string's next byte may come kStringGap after the last, the rest of a key's bytes
    // kLoneEsc after its ESC.
    Clock::time_point undecidedUntil() const {
        return beginsString(pending_) ? heardAt_ + kStringGap : escAt_ + kLoneEsc;
    }

    void takeKeys(pc98::Machine& machine) {
        while (!pending_.empty()) {
            const bool more = Clock::now() < undecidedUntil();
            const TermInput in = readTermKey(pending_, more);
            if (in.kind == TermInput::Kind::Incomplete) return;
            if (in.kind == TermInput::Kind::Key) keys_.take(machine, in, arrival_);
            if (in.kind == TermInput::Kind::KeyboardFlags) useKeyboardProtocol();
            if (in.kind == TermInput::Kind::End) endAsEsc();
            if (in.kind == TermInput::Kind::Suspend) gSuspend = 1;
            pending_.erase(0, in.length);
            if (!pending_.empty() && pending_[0] == '\x1b') escAt_ = Clock::now();
        }
    }

    bool installed_ = false;  // our signal handlers are in place
    bool haveSaved_ = false;  // gSaved holds the terminal's own mode
    bool inputOpen_ = true;   // stdin has not ended
    std::array<struct sigaction, kEndSignals.size() + kCrashSignals.size()> previous_{};
    std::string pending_;         // input bytes not yet read as keys
    TermKeys keys_;               // what the keys do in the machine's keyboard
    Clock::time_point arrival_;   // the earliest the last bytes read can have come
    Clock::time_point lastLook_;  // when the input was last seen
    bool keysLost_ = false;       // keys may have gone up while stopped
    Clock::time_point escAt_;     // when the ESC that begins pending_ came
    Clock::time_point heardAt_;   // when input bytes last came
    TextReadBack readBack_;       // the program's reading of its text cells
    TerminalGraphics asked_;      // --terminal-graphics
    TerminalGraphics mode_ = TerminalGraphics::Auto;  // how it shows, once chosen
    int cellWidth_ = 0, cellHeight_ = 0;              // a cell's pixels as last known; 0: unknown
    int largestWidth_ = 0, largestHeight_ = 0;        // the largest image; 0: not said
    std::optional<TermGeometry> tooSmall_;            // the last size too small for the pictures
    std::unique_ptr<TermScreen> screen_;              // what the terminal shows, and how
};

}  // namespace

std::unique_ptr<Frontend> makeTerminal(const Settings& settings) {
    return std::make_unique<Terminal>(settings);
}

}  // namespace frontend

#endif  // ZUVEL_HAVE_CHAFA
