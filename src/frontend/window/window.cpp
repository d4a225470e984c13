// The window frontend: SDL2 window, renderer at the display's refresh, one streaming
// texture that is uploaded only when the picture changed. Where there is no graphics
// processor, or OpenGL runs on the processor only, the changed rows are blitted into the
// window's surface instead. The
// window can be resized, maximised and made full screen (F11, Alt+Enter): the picture is
// shown at the largest whole scale that fits, in the middle, on black.
#include "frontend/window/window.h"

#if ZUVEL_HAVE_SDL2

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "frontend/heldstderr.h"
#include "frontend/interactive.h"
#include "frontend/screenshot.h"
#include "pc98/composer.h"

namespace frontend {

namespace {

constexpr int kDefaultScale = 2;
constexpr int kUnknownScreenFits = 16;  // --scale's largest
constexpr int kWakeUpMs = 20;           // see Window::close
constexpr auto kNoticeShown = std::chrono::seconds(5);
constexpr uint64_t kLargestLog = uint64_t(1) << 31;  // DOS's file pointer reaches below it

// The video subsystem that windowTrouble found working, kept up for the window to take:
// taking it down and up again at once fails now and then to reach the X server again.
bool videoFromProbe = false;

struct HostKey {
    SDL_Scancode scancode;
    pc98::Key key;
};

// The host keys of the machine's keyboard that the program reads; modifiers apart.
constexpr std::array<HostKey, 14> kHostKeys{{
    {SDL_SCANCODE_ESCAPE, keys::kEsc},
    {SDL_SCANCODE_RETURN, keys::kReturn},
    {SDL_SCANCODE_KP_ENTER, keys::kReturn},
    {SDL_SCANCODE_UP, keys::kUp},
    {SDL_SCANCODE_LEFT, keys::kLeft},
    {SDL_SCANCODE_RIGHT, keys::kRight},
    {SDL_SCANCODE_DOWN, keys::kDown},
    {SDL_SCANCODE_HOME, keys::kHome},
    {SDL_SCANCODE_END, keys::kHelp},
    {SDL_SCANCODE_F1, keys::kHelp},
    {SDL_SCANCODE_PAGEDOWN, keys::kRollUp},
    {SDL_SCANCODE_PAGEUP, keys::kRollDown},
    {SDL_SCANCODE_INSERT, keys::kIns},
    {SDL_SCANCODE_DELETE, keys::kDel},
}};

constexpr int kGrphBit = 3;  // group 14: GRPH, the host's Alt

// Starts SDL's video. The window reads keys by their scancodes and never composed text, so
// Xlib's input method is given no compose table: reading and compiling the locale's would
// take about 10 ms, half of the X set-up, at every start. The environment is put back at once.
int initVideo() {
    const char* previous = std::getenv("XCOMPOSEFILE");
    const std::optional<std::string> kept =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (kept)
        setenv("XCOMPOSEFILE", kept->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
    return status;
}

// SIGHUP came (SDL itself turns SIGINT and SIGTERM into a quit event).
volatile sig_atomic_t gHangUp = 0;
// Thrown out of Xlib when the X connection breaks (the server gone, the window's client
// killed): Xlib's own handler would end the process with status 1, and going on inside
// Xlib after the break is not safe.
struct DisplayLost {};
int onDisplayLost(::Display*) {
    throw DisplayLost{};
}
// The X window of the open window, once known, and whether another client destroyed it
// (xdotool windowclose, a desktop's own destroy). Xlib's own handler, which SDL's chains to,
// would end the process with status 1 at the first error about it: instead an error about
// the window marks it gone, and the run ends as ESC does without more calls into it. Errors
// about anything else go to the handler that was there before.
::Window gShownWindow = 0;
bool gWindowGone = false;
XErrorHandler gPreviousErrorHandler = nullptr;
int onXError(::Display* display, XErrorEvent* error) {
    if (gShownWindow && error->resourceid == gShownWindow) {
        gWindowGone = true;
        return 0;
    }
    return gPreviousErrorHandler ? gPreviousErrorHandler(display, error) : 0;
}
void onHangUp(int) {
    gHangUp = 1;
}

// Group 14 bit of a host modifier key, or -1.
int modifierBit(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return keys::kShiftBit;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return keys::kCtrlBit;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return kGrphBit;
        default:
            return -1;
    }
}

class Window : public Interactive {
  public:
    explicit Window(const Settings& settings)
        : Interactive(settings),
          scale_(settings.scale),
          title_(settings.title),
          readBack_(settings.readBack) {}

  protected:
    // Each SDL call runs guarded: the loss of the X connection in it ends as ESC does.
    // What SDL and the libraries under it say of their own while the window opens or
    // closes is held back (HeldStderr); ZUVEL's own note comes after.
    void open(pc98::Machine& machine) override {
        watchForTheEnd();
        std::string note;
        {
            HeldStderr held;
            guarded([&] { note = openWindow(machine); });
        }
        if (!note.empty()) std::cerr << note << "\n";
    }
    void wait(pc98::Machine& machine, Clock::duration timeout) override {
        if (gHangUp) endAsEsc();
        if (!notice_.empty() && Clock::now() >= noticeUntil_) {
            notice_.clear();
            invalidate();
        }
        guarded([&] { takeEvents(machine, timeout); });
    }
    void present(pc98::Machine& machine, bool hideBlinking) override {
        guarded([&] { show(machine, hideBlinking); });
    }

    // Returns a line for the user, or empty.
    std::string openWindow(pc98::Machine&) {
        if (!std::exchange(videoFromProbe, false) && initVideo() != 0) fail("no video");
        videoUp_ = true;
        // SDL falls back to drivers that show nothing when no display can be reached.
        const std::string driver = SDL_GetCurrentVideoDriver();
        SDL_ClearError();
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
            fail(("no display to show a window on (SDL driver " + driver + ")").c_str());
        const int fits = fittingScale();
        dot_ = scale_ > 0 ? std::min(scale_, fits) : std::min(kDefaultScale, fits);
        const std::string note =
            scale_ <= fits ? ""
                           : "zuvel: --scale=" + std::to_string(scale_) +
                                 " does not fit the screen; the window opens at --scale=" +
                                 std::to_string(fits);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   pc98::Picture::kWidth * dot_, pc98::Picture::kHeight * dot_,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!window_) fail("no window");
        // Keys only: an input method (IBus, fcitx) would otherwise see every stroke first,
        // and may keep RETURN or ESC for text it is composing.
        SDL_StopTextInput();
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11) {
            gShownWindow = wm.info.x11.window;
            xConnection_ = ConnectionNumber(wm.info.x11.display);
        }
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // for the window's DestroyNotify
        SDL_SetWindowMinimumSize(window_, pc98::Picture::kWidth, pc98::Picture::kHeight);
        if (hasGraphicsProcessor())
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && drawsOnTheProcessor()) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (renderer_) {
            texture_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  pc98::Picture::kWidth, pc98::Picture::kHeight);
            if (!texture_) fail("no texture");
            return note;
        }
        // Without a graphics processor: blit the changed rows straight into the window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        for (int n = 0; n < 2; ++n) {
            frames_[n] = SDL_CreateRGBSurfaceWithFormatFrom(
                pictures_[n].pixels.data(), pc98::Picture::kWidth, pc98::Picture::kHeight, 32,
                pc98::Picture::kWidth * int(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
            if (!frames_[n]) fail("no window surface");
        }
        fitSurface();
        return note;
    }

    void close() override {
        HeldStderr held;
        if (hangUpWatched_) sigaction(SIGHUP, &previousHangUp_, nullptr);
        if (ioErrorsWatched_) XSetIOErrorHandler(previousIOErrorHandler_);
        hangUpWatched_ = ioErrorsWatched_ = false;
        if (gWindowGone) displayLost_ = true;
        if (displayLost_) {
            // Nothing of the window can be given back to a server that is gone, or that
            // destroyed it (SDL would hide it first, and wait for the server to say so).
            window_ = nullptr;
            renderer_ = nullptr;
            texture_ = nullptr;
            videoUp_ = false;
        }
        if (window_) {
            // SDL 2.26 may still keep the window as the one to wake a wait through, and wakes
            // it, over a second connection to the X server, at the first event it queues (here
            // the window hidden). Were the window destroyed before the server took that
            // wake-up, the X error would end the process: hide it first, give the wake-up
            // time to arrive, then destroy.
            SDL_HideWindow(window_);
            SDL_PumpEvents();
            SDL_Delay(kWakeUpMs);
        }
        for (SDL_Surface* frame : frames_)
            if (frame) SDL_FreeSurface(frame);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        frames_ = {};
        surface_ = nullptr;
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        videoUp_ = false;
        xConnection_ = -1;
        // Only now: taking the window down may meet the server's refusals of a window that
        // another client has just destroyed.
        if (errorsWatched_) XSetErrorHandler(gPreviousErrorHandler);
        errorsWatched_ = false;
        gShownWindow = 0;
    }

    void takeEvents(pc98::Machine& machine, Clock::duration timeout) {
        SDL_Event event;
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        if (ms > 0 ? waitForEvent(event, int(ms)) : SDL_PollEvent(&event)) {
            handle(machine, event);
            while (!gWindowGone && SDL_PollEvent(&event)) handle(machine, event);
        }
    }

    void show(pc98::Machine& machine, bool hideBlinking) {
        pc98::Picture& picture = pictures_[1 - shown_];
        pc98::compose(machine, picture, hideBlinking);
        drawNotice(machine, picture);
        if (!renderer_) {
            blitChangedRows();
            return;
        }
        SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(),
                          pc98::Picture::kWidth * int(sizeof(uint32_t)));
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const SDL_Rect to = placed(width, height);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &to);
        SDL_RenderPresent(renderer_);
    }

  private:
    // Waits up to `ms` for an event. On X the wait is on the connection itself: SDL's own
    // wait has every event that its dispatching queues wake it once more, through a message
    // sent to the window over a second connection (two or three more wake-ups a stroke).
    // SDL_PollEvent has just read all that the server had sent when the wait begins.
    bool waitForEvent(SDL_Event& event, int ms) {
        if (xConnection_ < 0) return SDL_WaitEventTimeout(&event, ms);
        if (SDL_PollEvent(&event)) return true;
        pollfd connection{xConnection_, POLLIN, 0};
        ::poll(&connection, 1, ms);
        return SDL_PollEvent(&event);
    }

    // Where the picture stands in an area of `width` x `height` pixels: the largest whole
    // scale that fits (at least 1), in the middle.
    static SDL_Rect placed(int width, int height) {
        const int dot =
            std::max(1, std::min(width / pc98::Picture::kWidth, height / pc98::Picture::kHeight));
        const int w = pc98::Picture::kWidth * dot, h = pc98::Picture::kHeight * dot;
        return {(width - w) / 2, (height - h) / 2, w, h};
    }

    // Takes the window's surface as it is now (after a resize the old one is gone), black,
    // and the place of the picture on it; the next blit is of the whole picture and shows
    // the whole surface.
    void fitSurface() {
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_) fail("no window surface");
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
        shownAt_ = placed(surface_->w, surface_->h);
        dot_ = shownAt_.w / pc98::Picture::kWidth;
        wholeNext_ = true;
    }

    // F11 and Alt+Enter: full screen on or off (the desktop's own size, no mode change).
    void toggleFullScreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (!renderer_) fitSurface();
        invalidate();
    }

    static bool isFullScreenKey(const SDL_KeyboardEvent& event) {
        const SDL_Scancode sc = event.keysym.scancode;
        return sc == SDL_SCANCODE_F11 ||
               ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) &&
                (event.keysym.mod & KMOD_ALT));
    }

    // SIGHUP, the loss of the X connection and the window destroyed by another client end
    // the program as ESC does: through the flag the next wait looks at, through DisplayLost,
    // and through gWindowGone (its destruction is also told by the X event that says so,
    // which SDL passes on as a window manager event).
    void watchForTheEnd() {
        gHangUp = 0;
        struct sigaction hangUp {};
        hangUp.sa_handler = onHangUp;
        sigemptyset(&hangUp.sa_mask);
        hangUpWatched_ = sigaction(SIGHUP, &hangUp, &previousHangUp_) == 0;
        previousIOErrorHandler_ = XSetIOErrorHandler(onDisplayLost);
        ioErrorsWatched_ = true;
        gWindowGone = false;
        gPreviousErrorHandler = XSetErrorHandler(onXError);
        errorsWatched_ = true;
    }

    // Runs `f` unless the display or the window is lost; a loss inside it leaves SDL where
    // it was, never to be called again, and ends the program as ESC does.
    template <class F>
    void guarded(F&& f) {
        if (displayLost_) return;
        try {
            f();
        } catch (const DisplayLost&) {
            displayLost_ = true;
        }
        if (gWindowGone) displayLost_ = true;
        if (displayLost_) endAsEsc();
    }

    // Shows the rows of the new picture that differ from the shown one; the new one is then
    // the shown one, and the next picture is composed over the old.
    void blitChangedRows() {
        constexpr int kWidth = pc98::Picture::kWidth;
        const int next = 1 - shown_;
        int top = 0, bottom = pc98::Picture::kHeight;
        if (!wholeNext_) {
            auto same = [&](int y) {
                const auto row = pictures_[next].pixels.begin() + y * kWidth;
                return std::equal(row, row + kWidth, pictures_[shown_].pixels.begin() + y * kWidth);
            };
            while (top < bottom && same(top)) ++top;
            while (bottom > top && same(bottom - 1)) --bottom;
            if (top == bottom) return;
        }
        SDL_Rect from{0, top, kWidth, bottom - top};
        SDL_Rect to{shownAt_.x, shownAt_.y + top * dot_, kWidth * dot_, (bottom - top) * dot_};
        SDL_BlitScaled(frames_[next], &from, surface_, &to);
        // After a new surface its black margins go out with the picture, in one update.
        if (wholeNext_)
            SDL_UpdateWindowSurface(window_);
        else
            SDL_UpdateWindowSurfaceRects(window_, &to, 1);
        shown_ = next;
        wholeNext_ = false;
    }

    [[noreturn]] void fail(const char* what) {
        const char* sdl = SDL_GetError();
        const std::string why =
            std::string("--display=window: ") + what + (*sdl ? std::string(": ") + sdl : "");
        close();
        throw FrontendError(why);
    }

    // Whether the machine has a graphics processor to draw with (a DRM render node we may
    // use). Without one OpenGL can only be a software one, and making its renderer just to
    // find that out would hold the first frame back by over 100 ms.
    static bool hasGraphicsProcessor() {
        std::error_code failed;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", failed)) {
            if (entry.path().filename().string().starts_with("renderD") &&
                ::access(entry.path().c_str(), R_OK | W_OK) == 0)
                return true;
        }
        return false;
    }

    // Whether the renderer's OpenGL is a software one (Mesa's llvmpipe, as under Xvfb): it
    // keeps a dozen threads busy for every frame, where SDL's own blitter costs a fraction.
    bool drawsOnTheProcessor() const {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::strncmp(info.name, "opengl", 6))
            return false;
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (!name) return false;
        const std::string renderer(reinterpret_cast<const char*>(name));
        for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
            if (renderer.find(soft) != std::string::npos) return true;
        return false;
    }

    // The largest whole factor whose window fits the usable screen (at least 1); a large
    // one when the screen's size is unknown.
    static int fittingScale() {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return kUnknownScreenFits;
        return std::max(
            1, std::min(bounds.w / pc98::Picture::kWidth, bounds.h / pc98::Picture::kHeight));
    }

    void handle(pc98::Machine& machine, const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                endAsEsc();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) endAsEsc();
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !renderer_) fitSurface();
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    wholeNext_ = true;
                    invalidate();
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseKeys(machine);
                break;
            case SDL_SYSWMEVENT:
                if (destroysTheWindow(*event.syswm.msg)) gWindowGone = true;
                break;
            case SDL_DROPBEGIN:
                dropTaken_ = false;
                break;
            case SDL_DROPFILE:
                if (!std::exchange(dropTaken_, true)) dropped(event.drop.file);
                SDL_free(event.drop.file);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
                    if (event.type == SDL_KEYDOWN && !event.key.repeat) printScreen(machine);
                } else if (!isFullScreenKey(event.key))
                    key(machine, event.key);
                else if (event.type == SDL_KEYDOWN && !event.key.repeat)
                    toggleFullScreen();
                break;
            default:
                break;
        }
    }

    // Print Screen: the screen's picture and text into the pictures folder, and where on
    // stderr; a file that cannot be written is said there too, and ZUVEL goes on.
    void printScreen(pc98::Machine& machine) {
        try {
            const std::filesystem::path png =
                writeScreenShot(machine, picturesFolder(), readBack_, std::time(nullptr));
            std::cerr << "zuvel: the screen is in " << png.string() << " (and .txt)\n";
        } catch (const FrontendError& e) {
            std::cerr << "zuvel: Print Screen: " << e.what() << "\n";
        }
    }

    // A file dropped onto the window becomes the log, unless it is no file of a log: then a
    // line in the window (and on stderr) says why, and the log stays.
    void dropped(const char* file) {
        const std::string why = whyNoLog(file);
        if (why.empty()) {
            droppedLog_ = file;
            endAsEsc();
            return;
        }
        notice_ = "zuvel: " + std::string(file) + ": " + why + "; the log stays";
        std::cerr << notice_ << "\n";
        noticeUntil_ = Clock::now() + kNoticeShown;
        invalidate();
    }

    // Why the dropped host file cannot be the log; empty when it can.
    static std::string whyNoLog(const char* file) {
        struct stat st;
        if (::stat(file, &st) != 0) return std::strerror(errno);
        if (S_ISDIR(st.st_mode)) return "a folder, not a log";
        if (!S_ISREG(st.st_mode)) return "not a regular file, so not a log";
        if (uint64_t(st.st_size) >= kLargestLog)
            return "2 GiB or more, past the reach of DOS's file pointer";
        return "";
    }

    // The notice, while it stands, over the picture's bottom text row: white ASCII from the
    // character generator on blue, other bytes as "?".
    void drawNotice(pc98::Machine& machine, pc98::Picture& picture) const {
        if (notice_.empty()) return;
        constexpr int kTop = pc98::Picture::kHeight - 16, kColumns = pc98::Picture::kWidth / 8;
        for (int column = 0; column < kColumns; ++column) {
            const char c = column < int(notice_.size()) ? notice_[size_t(column)] : ' ';
            const uint8_t code = c >= 0x20 && c < 0x7F ? uint8_t(c) : uint8_t('?');
            const pc98::CellDots dots = pc98::cellGlyph(machine.cg(), code, 0);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x)
                    picture.pixels[size_t((kTop + y) * pc98::Picture::kWidth + column * 8 + x)] =
                        dots[size_t(y)] & (0x80 >> x) ? 0xFFFFFFu : 0x0000AAu;
        }
    }

    // Whether an X event that SDL passed on says that the window was destroyed.
    static bool destroysTheWindow(const SDL_SysWMmsg& msg) {
        return msg.subsystem == SDL_SYSWM_X11 && msg.msg.x11.event.type == DestroyNotify &&
               gShownWindow && msg.msg.x11.event.xdestroywindow.window == gShownWindow;
    }

    // Keys as SDL reports them: modifiers held while either of a pair is down; another key
    // held from its key-down to its key-up, its press and each of the desktop's repeats a
    // stroke carrying the event's own modifiers (ESC's and RETURN's repeats are no strokes:
    // they read down while held anyway).
    // A key pressed with Super is the desktop's own and goes down nowhere; its release is
    // still taken, in case it went down before Super did.
    void key(pc98::Machine& machine, const SDL_KeyboardEvent& event) {
        const SDL_Scancode sc = event.keysym.scancode;
        const bool down = event.type == SDL_KEYDOWN;
        if (const int bit = modifierBit(sc); bit >= 0) {
            held_[sc] = down;
            machine.setModifier(bit, isHeld(bit));
            return;
        }
        if (down && (event.keysym.mod & KMOD_GUI)) return;
        const std::optional<pc98::Key> key = hostKey(event.keysym);
        if (!key) return;
        machine.setHeld(*key, down);
        if (down && !(event.repeat && pc98::KeyStrokes::readsHeld(*key)))
            machine.stroke(*key, modifiersOf(event.keysym.mod));
    }

    // The machine's key of a host key: by its place on the keyboard, but q and Q (ESC, as in
    // less and htop) by the letter the layout gives it.
    static std::optional<pc98::Key> hostKey(const SDL_Keysym& keysym) {
        if (keysym.sym == SDLK_q) return keys::kEsc;
        for (const HostKey& k : kHostKeys)
            if (k.scancode == keysym.scancode) return k.key;
        return std::nullopt;
    }

    // The group 14 state of SDL's modifier bits.
    static uint8_t modifiersOf(uint16_t mod) {
        uint8_t bits = 0;
        if (mod & KMOD_SHIFT) bits |= 1 << keys::kShiftBit;
        if (mod & KMOD_CTRL) bits |= 1 << keys::kCtrlBit;
        if (mod & KMOD_ALT) bits |= 1 << kGrphBit;
        return bits;
    }

    bool isHeld(int bit) const {
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
            if (held_[sc] && modifierBit(SDL_Scancode(sc)) == bit) return true;
        return false;
    }

    // The window lost the keyboard: whatever is held goes up (its key-ups go elsewhere).
    void releaseKeys(pc98::Machine& machine) {
        held_ = {};
        machine.releaseKeys();
    }

    int scale_;                         // --scale, 0: default or what fits
    std::string title_;                 // window title
    TextReadBack readBack_;             // for Print Screen's .txt
    std::string notice_;                // a line over the picture's bottom row, or empty
    Clock::time_point noticeUntil_{};   // when the notice goes
    bool dropTaken_ = false;            // of the files dropped at once, the first was taken
    bool videoUp_ = false;              // SDL video initialised
    SDL_Window* window_ = nullptr;      // the window, once open
    SDL_Renderer* renderer_ = nullptr;  // presents at the display's refresh
    SDL_Texture* texture_ = nullptr;    // the 640 x 400 picture
    int xConnection_ = -1;              // the X connection's descriptor, on X
    int dot_ = 1;                       // the scale in use
    SDL_Rect shownAt_{};                // without a renderer: the picture's place on surface_
    // Two pictures composed in turn, so that the one the window shows is kept without a copy;
    // with a renderer only the second is used.
    std::array<pc98::Picture, 2> pictures_;
    // Without a renderer: the window's own surface, the pictures as surfaces, which of them
    // the window shows, and whether the whole of it must be shown again.
    SDL_Surface* surface_ = nullptr;
    std::array<SDL_Surface*, 2> frames_{};
    int shown_ = 0;
    bool wholeNext_ = true;
    std::array<bool, SDL_NUM_SCANCODES> held_{};  // modifier keys held

    // How the run ends without ESC.
    bool displayLost_ = false;      // the X connection broke, or the window was destroyed:
                                    // no SDL call may follow
    bool hangUpWatched_ = false;    // previousHangUp_ is to be put back
    bool ioErrorsWatched_ = false;  // previousIOErrorHandler_ is to be put back
    bool errorsWatched_ = false;    // gPreviousErrorHandler is to be put back
    struct sigaction previousHangUp_ {};
    XIOErrorHandler previousIOErrorHandler_ = nullptr;
};

}  // namespace

std::unique_ptr<Frontend> makeWindow(const Settings& settings) {
    return std::make_unique<Window>(settings);
}

std::string windowTrouble() {
    // Only the displays the environment names are tried: SDL's fallbacks show nothing, and
    // a Wayland client library that looks without WAYLAND_DISPLAY speaks up on stderr.
    std::string drivers;
    for (const auto& [variable, driver] :
         {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}})
        if (const char* named = std::getenv(variable); named && *named)
            drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (initVideo() != 0) {
        const std::string why = SDL_GetError();
        SDL_ClearError();
        return why;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "x11" || driver == "wayland") {
        videoFromProbe = true;
        return "";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return "SDL opened its " + driver + " driver instead";
}

}  // namespace frontend

#endif  // ZUVEL_HAVE_SDL2
