// The page host: Asyncify waits, the page's key events, the picture put on the canvas.
#include "web/pagehost.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "frontend/interactive.h"
#include "pc98/composer.h"

namespace web {

namespace {

// The page's side, Module.zuvelHost in its script (see page.js).
// Waits up to `ms` milliseconds, less when a key event comes; always gives the browser a turn.
EM_ASYNC_JS(void, pageWait, (int ms), { await Module.zuvelHost.wait(ms); });
// The next key event: its kDown, kRepeat, kShift, kCtrl, kAlt flags, or -1 when none waits;
// `name` gets its key's name as key scripts spell it, or SHIFT, CTRL, GRPH.
EM_JS(int, pageTakeKey, (char* name, int size), {
    const key = Module.zuvelHost.takeKey();
    if (!key) return -1;
    stringToUTF8(key.name, name, size);
    return key.flags;
});
constexpr int kDown = 1, kRepeat = 2, kShift = 4, kCtrl = 8, kAlt = 16;
// Puts rows top .. bottom - 1 of the 640 x 400 RGBA dots at `rgba` on the canvas.
EM_JS(void, pageShow, (const uint8_t* rgba, int top, int bottom), {
    Module.zuvelHost.show(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 400 * 4), top, bottom);
});
// The program waits for a key, every key is played and the canvas shows the screen.
EM_JS(void, pageIdle, (), { Module.zuvelHost.idle(); });
EM_JS(void, pageConsole, (const char* utf8), { Module.zuvelHost.console(UTF8ToString(utf8)); });

constexpr int kPastTheChangeMs = 2;  // a wait ends this long after the second or phase begins

int modifierBit(const std::string& name) {
    if (name == "SHIFT") return frontend::keys::kShift.bit;
    if (name == "CTRL") return frontend::keys::kCtrl.bit;
    if (name == "GRPH") return frontend::keys::kGrph.bit;
    return -1;
}

class PageHost : public frontend::Interactive {
  public:
    using Interactive::Interactive;

    void console(const std::string& utf8) override { pageConsole(utf8.c_str()); }
    // A page runs no commands; the one the program runs lies outside it.
    void runCommand(const std::string&) override {}

  protected:
    void open(pc98::Machine&) override {}
    void close() override {}

    // Between the program's passes the screen changes only with the DOS clock's second (the
    // program's clock, its hour marker, its date) and the blink phase, and a key ends the
    // wait at once: a wait lasts until the next of those, so that an idle page wakes a few
    // times a second rather than at every tick.
    void wait(pc98::Machine& machine, Clock::duration timeout) override {
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        if (ms > 0) {
            int64_t until = (100 - machine.clock().now().hundredths) * 10 + kPastTheChangeMs;
            if (shownScreen().blinks())
                until = std::min<int64_t>(
                    until,
                    std::chrono::ceil<std::chrono::milliseconds>(untilBlinkPhaseChanges()).count() +
                        kPastTheChangeMs);
            ms = std::max(ms, until);
        }
        if (ms > 0 && keysPlayed() && !machine.keyboard().strokes().pending()) pageIdle();
        pageWait(int(ms));
        char name[16];
        for (int flags; (flags = pageTakeKey(name, sizeof name)) >= 0;) key(machine, name, flags);
    }

    // Only the band of rows that changed goes to the canvas: a clock tick is a few rows.
    void present(pc98::Machine& machine, bool hideBlinking) override {
        pc98::compose(machine, picture_, hideBlinking);
        constexpr int kWidth = pc98::Picture::kWidth, kHeight = pc98::Picture::kHeight;
        int top = kHeight, bottom = 0;
        for (int y = 0; y < kHeight; ++y) {
            bool changed = false;
            uint8_t* dot = &rgba_[size_t(y) * kWidth * 4];
            for (int x = 0; x < kWidth; ++x, dot += 4) {
                const uint32_t rgb = picture_.pixels[size_t(y) * kWidth + x];
                const uint8_t r = uint8_t(rgb >> 16), g = uint8_t(rgb >> 8), b = uint8_t(rgb);
                if (dot[0] == r && dot[1] == g && dot[2] == b && dot[3]) continue;
                dot[0] = r;
                dot[1] = g;
                dot[2] = b;
                dot[3] = 0xFF;
                changed = true;
            }
            if (!changed) continue;
            top = std::min(top, y);
            bottom = y + 1;
        }
        if (top < bottom) pageShow(rgba_.data(), top, bottom);
    }

  private:
    // As in the window: modifiers, ESC and RETURN read down from key-down to key-up; a press
    // and each of the browser's repeats of another key is one stroke, with the modifiers of
    // its own event.
    void key(pc98::Machine& machine, const std::string& name, int flags) {
        const bool down = flags & kDown;
        if (const int bit = modifierBit(name); bit >= 0) {
            machine.keyboard().strokes().setModifier(bit, down);
            return;
        }
        const std::optional<pc98::Key> key = hostKey(name);
        if (!key) return;
        machine.keyboard().strokes().setHeld(*key, down);
        if (!down || (flags & kRepeat && pc98::KeyStrokes::readsHeld(*key))) return;
        const uint8_t modifiers = uint8_t((flags & kShift ? frontend::keys::kShift.mask() : 0) |
                                          (flags & kCtrl ? frontend::keys::kCtrl.mask() : 0) |
                                          (flags & kAlt ? frontend::keys::kGrph.mask() : 0));
        machine.keyboard().stroke(*key, modifiers);
    }

    // The machine's key of a name the page sends, by the key scripts' names.
    static std::optional<pc98::Key> hostKey(const std::string& name) {
        try {
            const std::vector<frontend::Step> steps = frontend::parseKeyScript(name);
            if (steps.size() == 1 && steps[0].kind == frontend::Step::Kind::Key)
                return steps[0].key;
        } catch (const frontend::KeyScriptError&) {
        }
        return std::nullopt;  // a name the page should not have sent
    }

    pc98::Picture picture_;
    // What the canvas shows, RGBA; alpha 0 until a dot is first shown.
    std::vector<uint8_t> rgba_ =
        std::vector<uint8_t>(pc98::Picture::kWidth * pc98::Picture::kHeight * 4);
};

}  // namespace

std::unique_ptr<frontend::Frontend> makePageHost(const frontend::Settings& settings) {
    return std::make_unique<PageHost>(settings);
}

}  // namespace web
