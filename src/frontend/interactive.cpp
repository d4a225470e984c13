// The pace, the key steps and the ending shared by the window and the terminal.
#include "frontend/interactive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pc98/composer.h"

namespace frontend {

namespace {

// Without input the screen is looked at every kQuietTick: then only the program's clock
// (once a second) and the blink change it, and each look costs a wake-up and a comparison of
// the screen. Input ends a sleep at once whatever its length, so each stroke is shown as
// soon as the pass that takes it ends, and a held key costs no looks between its strokes.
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
    startGeneration_ = machine.display().generation();
    struct Closer {
        Interactive& self;
        pc98::Machine& machine;
        ~Closer() {
            self.close();
            if (const uint64_t dropped = machine.keyboard().strokes().dropped())
                std::fprintf(stderr, "zuvel: %llu keys were dropped: more than %zu waited\n",
                             static_cast<unsigned long long>(dropped),
                             pc98::KeyStrokes::kMostWaiting);
        }
    } closer{*this, machine};
    return Frontend::run(machine, program);
}

void Interactive::endingStroke(pc98::Machine& machine) {
    if (!ending_) return;
    if (!keysLetGo_) {
        machine.keyboard().strokes().releaseAll();
        machine.keyboard().strokes().dropStrokes();
        keysLetGo_ = true;
    }
    if (!machine.keyboard().strokes().pending()) machine.keyboard().stroke(keys::kEsc, 0);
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

Interactive::Clock::duration Interactive::untilBlinkPhaseChanges() const {
    constexpr double kPhaseFrames = 32;
    const double frames =
        std::chrono::duration<double>(Clock::now() - start_).count() * pc98::kFrameHz;
    const double next = (std::floor(frames / kPhaseFrames) + 1) * kPhaseFrames;
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>((next - frames) / pc98::kFrameHz));
}

void Interactive::presentIfChanged(pc98::Machine& machine) {
    bool changed = forced_;
    if (machine.display().generation() != seenGeneration_) {
        seenGeneration_ = machine.display().generation();
        changed = screen_.update(machine) || changed;
    }
    const bool hidden = blinkHiddenNow();
    if (hidden != shownBlinkHidden_ && screen_.blinks()) changed = true;
    shownBlinkHidden_ = hidden;
    if (!changed) return;
    forced_ = false;
    present(machine, hidden);
}

void Interactive::sleepToTick(pc98::Machine& machine) {
    presentIfChanged(machine);
    const Clock::time_point wake = lastWake_ + kQuietTick;
    wait(machine, std::max(Clock::duration::zero(), wake - Clock::now()));
    lastWake_ = Clock::now();
}

void Interactive::keyStateRead(pc98::Machine& machine, int group) {
    ensureOpen(machine);
    player_.keyStateRead(machine, group);
    endingStroke(machine);
    // Script steps and waiting strokes are played at the program's own pace, without sleeps.
    const bool playing = !player_.finished() || machine.keyboard().strokes().pending();
    if (!passEnded(group)) return;
    if (playing) {
        keepAlive(machine);
    } else {
        sleepToTick(machine);
        marker_ = group;
        sinceMarker_ = 0;
    }
}

void Interactive::keepAlive(pc98::Machine& machine) {
    if (Clock::now() - lastWake_ < kLongestBusy) return;
    presentIfChanged(machine);
    wait(machine, Clock::duration::zero());
    lastWake_ = Clock::now();
}

void Interactive::idle(pc98::Machine& machine) {
    if (!opened_ && machine.display().generation() == startGeneration_) return;
    ensureOpen(machine);
    // Long work between key reads keeps the screen and the input moving, at full speed.
    keepAlive(machine);
}

void Interactive::needStroke(pc98::Machine& machine) {
    ensureOpen(machine);
    if (player_.needStroke(machine)) return;
    endingStroke(machine);
    if (machine.keyboard().strokes().pending()) return;
    presentIfChanged(machine);
    // Nothing changes on the screen but the blink phase while the program waits.
    wait(machine, kTick * 5);
    lastWake_ = Clock::now();
}

}  // namespace frontend
