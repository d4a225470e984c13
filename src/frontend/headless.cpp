// The headless frontend: nothing is shown; the key script plays, the screen files are
// written, and the run ends with ESC.
#include <utility>

#include "frontend/frontend.h"
#include "frontend/screenfiles.h"

namespace frontend {

namespace {

class Headless : public Frontend {
  public:
    explicit Headless(const Settings& settings)
        : prefix_(settings.screenPrefix),
          readBack_(settings.readBack),
          player_(settings.keys, [this](pc98::Machine& m, int n) { snap(m, n); }) {}

    void keyStateRead(pc98::Machine& machine, int group) override {
        player_.keyStateRead(machine, group);
        if (player_.finished()) finish(machine, false);
    }

    void needStroke(pc98::Machine& machine) override {
        if (!player_.needStroke(machine)) finish(machine, true);
    }

  private:
    void snap(pc98::Machine& machine, int number) {
        writeScreenFiles(machine, prefix_ + "-" + std::to_string(number), readBack_);
    }

    // The script is done: the last screen once, then ESC, one stroke at a time: the next
    // comes once the machine has let the one before go (the program may be waiting for ESC
    // to come up). `force`: the program waits for a stroke, so one is queued now.
    void finish(pc98::Machine& machine, bool force) {
        if (!lastScreenWritten_ && !prefix_.empty()) writeScreenFiles(machine, prefix_, readBack_);
        lastScreenWritten_ = true;
        if (force || !machine.keyboard().strokes().pending()) machine.keyboard().stroke(keys::kEsc);
    }

    std::string prefix_;              // screen file prefix; empty: no files
    TextReadBack readBack_;           // for the .txt files
    KeyPlayer player_;                // the key script
    bool lastScreenWritten_ = false;  // PREFIX.* written after the script
};

}  // namespace

std::unique_ptr<Frontend> makeHeadless(const Settings& settings) {
    return std::make_unique<Headless>(settings);
}

}  // namespace frontend
