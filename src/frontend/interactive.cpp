// The pace, the key steps and the ending shared by the window and the terminal.
#include "frontend/interactive.h"

#include <algorithm>

#include "pc98/composer.h"

namespace frontend {

namespace {

// Keys a person typed ahead while the program was busy: more are dropped, so that a held
// key stops soon after it is let go.
constexpr size_t kMostQueuedSteps = 2;
// A screen that has not changed for kQuietAfter is looked at every kQuietTick only: the
// program's clock moves once a second, and each look costs a wake-up and a comparison of
// the screen. Input ends a sleep at once whatever its length.
constexpr auto kQuietAfter = std::chrono::milliseconds(100);
constexpr auto kQuietTick = std::chrono::milliseconds(40);
// A poll pass makes fewer key reads than this (the main screen's makes about a dozen).
constexpr int kLongestPassReads = 64;
// Work that reads no keys for this long still shows the screen and takes input.
constexpr auto kLongestBusy = std::chrono::milliseconds(20);

}  // namespace

Interactive::Interactive(const Settings& settings)
    : screenPrefix_(settings.screenPrefix),
      readBack_(settings.readBack),
      player_(settings.keys, [this](pc98::Machine& m, int n) {
          writeScreenFiles(m, screenPrefix_ + "-" + std::to_string(n), readBack_);
      }) {}

int Interactive::run(pc98::Machine& machine, void (*program)()) {
    startGeneration_ = machine.displayGeneration();
    struct Closer {
        Interactive& self;
        ~Closer() { self.close(); }
    } closer{*this};
    return Frontend::run(machine, program);
}

void Interactive::queueStep(pc98::Machine& machine, const Step& step) {
    if (!step.shift && !step.ctrl && player_.finished() && steps_.empty())
        machine.stroke(step.key);  // nothing to hold around it: at once, as the window does
    else if (steps_.size() < kMostQueuedSteps)
        steps_.push_back(step);
}

void Interactive::nextStep() {
    if (!player_.finished()) return;
    if (steps_.empty() && ending_) steps_.push_back(Step{.key = keys::kEsc});
    if (steps_.empty()) return;
    player_ = KeyPlayer({steps_.front()}, nullptr);
    steps_.pop_front();
}

void Interactive::ensureOpen(pc98::Machine& machine) {
    if (opened_) return;
    opened_ = true;
    open(machine);
    forced_ = true;
}

bool Interactive::passEnded(int group) {
    const bool repeat = group == lastGroup_;
    lastGroup_ = group;
    run_ = repeat ? run_ + 1 : 1;
    // A loop that no longer reads the group its pass began with (a list's own key loop, a
    // start-up read that never comes again) starts its passes at the group it reads now.
    if (marker_ < 0 || ++sinceMarker_ > kLongestPassReads) {
        marker_ = group;
        sinceMarker_ = 0;
        return false;
    }
    return group == marker_ && (!repeat || run_ % 2 == 1);
}

bool Interactive::blinkHiddenNow() const {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    return pc98::blinkHidden(uint64_t(seconds * pc98::kFrameHz));
}

void Interactive::presentIfChanged(pc98::Machine& machine) {
    bool changed = forced_;
    if (machine.displayGeneration() != seenGeneration_) {
        seenGeneration_ = machine.displayGeneration();
        changed = screen_.update(machine) || changed;
    }
    const bool hidden = blinkHiddenNow();
    if (hidden != shownBlinkHidden_ && screen_.blinks()) changed = true;
    shownBlinkHidden_ = hidden;
    if (!changed) return;
    forced_ = false;
    lastChange_ = Clock::now();
    present(machine, hidden);
}

void Interactive::sleepToTick(pc98::Machine& machine) {
    presentIfChanged(machine);
    const bool quiet = Clock::now() - lastChange_ >= kQuietAfter;
    const Clock::time_point wake = lastWake_ + (quiet ? kQuietTick : kTick);
    wait(machine, std::max(Clock::duration::zero(), wake - Clock::now()));
    lastWake_ = Clock::now();
}

void Interactive::keyStateRead(pc98::Machine& machine, int group) {
    ensureOpen(machine);
    nextStep();
    player_.keyStateRead(machine, group);
    // A step in hand is played at the program's own pace, without sleeps between its reads.
    const bool playing = !player_.finished() || !steps_.empty();
    if (passEnded(group) && !playing) {
        sleepToTick(machine);
        marker_ = group;
        sinceMarker_ = 0;
    }
}

void Interactive::idle(pc98::Machine& machine) {
    if (!opened_ && machine.displayGeneration() == startGeneration_) return;
    ensureOpen(machine);
    // Long work between key reads keeps the screen and the input moving, at full speed.
    if (Clock::now() - lastWake_ < kLongestBusy) return;
    presentIfChanged(machine);
    wait(machine, Clock::duration::zero());
    lastWake_ = Clock::now();
}

void Interactive::needStroke(pc98::Machine& machine) {
    ensureOpen(machine);
    nextStep();
    if (player_.needStroke(machine)) return;
    presentIfChanged(machine);
    // Nothing changes on the screen but the blink phase while the program waits.
    wait(machine, kTick * 5);
    lastWake_ = Clock::now();
}

}  // namespace frontend
