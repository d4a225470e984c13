// The page host: Asyncify waits, the page's key events, the picture put on the canvas.
#include "web/pagehost.h"

#include <emscripten.h>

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
// Puts 640 x 400 RGBA dots on the canvas.
EM_JS(void, pageShow, (const uint8_t* rgba, int bytes),
      { Module.zuvelHost.show(HEAPU8.subarray(rgba, rgba + bytes)); });
// The program waits for a key, every key is played and the canvas shows the screen.
EM_JS(void, pageIdle, (), { Module.zuvelHost.idle(); });
EM_JS(void, pageConsole, (const char* utf8), { Module.zuvelHost.console(UTF8ToString(utf8)); });

constexpr int kGrphBit = 3;  // group 14: GRPH, the host's Alt

int modifierBit(const std::string& name) {
    if (name == "SHIFT") return frontend::keys::kShiftBit;
    if (name == "CTRL") return frontend::keys::kCtrlBit;
    if (name == "GRPH") return kGrphBit;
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

    void wait(pc98::Machine& machine, Clock::duration timeout) override {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        if (ms > 0 && keysPlayed() && !machine.strokePending()) pageIdle();
        pageWait(int(ms));
        char name[16];
        for (int flags; (flags = pageTakeKey(name, sizeof name)) >= 0;) key(machine, name, flags);
    }

    void present(pc98::Machine& machine, bool hideBlinking) override {
        pc98::compose(machine, picture_, hideBlinking);
        uint8_t* dot = rgba_.data();
        for (uint32_t rgb : picture_.pixels) {
            *dot++ = uint8_t(rgb >> 16);
            *dot++ = uint8_t(rgb >> 8);
            *dot++ = uint8_t(rgb);
            *dot++ = 0xFF;
        }
        pageShow(rgba_.data(), int(rgba_.size()));
    }

  private:
    // As in the window: modifiers, ESC and RETURN read down from key-down to key-up; a press
    // and each of the browser's repeats of another key is one stroke, with the modifiers of
    // its own event.
    void key(pc98::Machine& machine, const std::string& name, int flags) {
        const bool down = flags & kDown;
        if (const int bit = modifierBit(name); bit >= 0) {
            machine.setModifier(bit, down);
            return;
        }
        const std::optional<pc98::Key> key = hostKey(name);
        if (!key) return;
        machine.setHeld(*key, down);
        if (!down || (flags & kRepeat && pc98::KeyStrokes::readsHeld(*key))) return;
        const uint8_t modifiers = uint8_t((flags & kShift ? 1 << frontend::keys::kShiftBit : 0) |
                                          (flags & kCtrl ? 1 << frontend::keys::kCtrlBit : 0) |
                                          (flags & kAlt ? 1 << kGrphBit : 0));
        machine.stroke(*key, modifiers);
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
    std::vector<uint8_t> rgba_ =
        std::vector<uint8_t>(pc98::Picture::kWidth * pc98::Picture::kHeight * 4);
};

}  // namespace

std::unique_ptr<frontend::Frontend> makePageHost(const frontend::Settings& settings) {
    return std::make_unique<PageHost>(settings);
}

}  // namespace web
