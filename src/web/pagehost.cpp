// The page host: Asyncify waits, the page's key events, the picture put on the canvas.
#include "web/pagehost.h"

#include <emscripten.h>

#include <chrono>
#include <string>
#include <vector>

namespace web {

namespace {

// The page's side, Module.zuvelHost in its script (see page.js).
// Waits up to `ms` milliseconds, less when a key event comes; always gives the browser a turn.
EM_ASYNC_JS(void, pageWait, (int ms), { await Module.zuvelHost.wait(ms); });
// The next key event: 1 pressed (also a repeat), 0 released, -1 none; `name` gets its key's
// name as key scripts spell it, or SHIFT, CTRL, GRPH.
EM_JS(int, pageTakeKey, (char* name, int size), {
    const key = Module.zuvelHost.takeKey();
    if (!key) return -1;
    stringToUTF8(key.name, name, size);
    return key.down ? 1 : 0;
});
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
        // Keys taken at the last wait have had a whole poll pass to be sensed and acted on.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        if (ms > 0 && keysPlayed() && !tookKeys_) pageIdle();
        pageWait(int(ms));
        tookKeys_ = false;
        char name[16];
        for (int down; (down = pageTakeKey(name, sizeof name)) >= 0; tookKeys_ = true)
            key(machine, name, down);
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
    // Modifiers read as held; a press and each of the browser's repeats of another key is
    // one stroke, as in the window.
    void key(pc98::Machine& machine, const std::string& name, bool down) {
        if (const int bit = modifierBit(name); bit >= 0) {
            machine.setModifier(bit, down);
            return;
        }
        if (!down) return;
        try {
            const std::vector<frontend::Step> steps = frontend::parseKeyScript(name);
            if (steps.size() == 1 && steps[0].kind == frontend::Step::Kind::Key)
                machine.stroke(steps[0].key);
        } catch (const frontend::KeyScriptError&) {
            // A name the page should not have sent: the key is not on the machine's keyboard.
        }
    }

    bool tookKeys_ = false;  // the last wait took key events
    pc98::Picture picture_;
    std::vector<uint8_t> rgba_ =
        std::vector<uint8_t>(pc98::Picture::kWidth * pc98::Picture::kHeight * 4);
};

}  // namespace

std::unique_ptr<frontend::Frontend> makePageHost(const frontend::Settings& settings) {
    return std::make_unique<PageHost>(settings);
}

}  // namespace web
