// The whole program on an arbitrary log, driven by an arbitrary run of key strokes (moves,
// HELP, HOME, the browser and its scrolling), then ESC: it must end, and never hang.
//
// Input: the day of the clock in March 1995, the number of strokes, one byte a stroke (the
// key, SHIFT, CTRL), then the log.
#include "driver/mainloop.h"

#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/keyscript.h"
#include "support/harness.h"

namespace {

using fuzzing::Check;

constexpr pc98::Key kKeys[] = {
    frontend::keys::kUp,     frontend::keys::kDown,    frontend::keys::kLeft,
    frontend::keys::kRight,  frontend::keys::kHomeClr, frontend::keys::kHelp,
    frontend::keys::kReturn, frontend::keys::kRollUp,  frontend::keys::kRollDown,
    frontend::keys::kIns,    frontend::keys::kDel,     frontend::keys::kEsc};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Plays the strokes; a program still polling long after them has hung.
class StrokeHost : public frontend::Frontend {
  public:
    explicit StrokeHost(std::vector<frontend::Step> steps)
        : player_(std::move(steps), [](pc98::Machine&, int) {}) {}
    void keyStateRead(pc98::Machine& machine, int group) override {
        player_.keyStateRead(machine, group);
        if (player_.finished()) Check(++readsAfter_ < kReadsAfter);
    }
    void needStroke(pc98::Machine& machine) override { Check(player_.needStroke(machine)); }
    void console(const std::string&) override {}
    void runCommand(const std::string&) override {}

  private:
    static constexpr int kReadsAfter = 100000;
    frontend::KeyPlayer player_;
    int readsAfter_ = 0;  // key-state reads since the last stroke
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    session.machine().clock().set({1995, 3, 1 + input.byte() % 31, 21, 30, 0, 0}, false);
    std::vector<frontend::Step> steps;
    for (int n = input.byte() % 40; n > 0; --n) {
        const uint8_t b = input.byte();
        frontend::Step step;
        step.key = kKeys[(b & 0x3F) % kKeyCount];
        step.shift = b & 0x40;
        step.ctrl = b & 0x80;
        steps.push_back(step);
    }
    for (int i = 0; i < 3; ++i) steps.push_back({frontend::Step::Kind::Key, frontend::keys::kEsc});
    session.writeFile("QOB.LOG", input.rest());
    session.machine().dos().setCommandTail("");
    StrokeHost host(std::move(steps));
    host.run(session.machine(), ZuvelMain);
    return 0;
}
