// What the window and the terminal share: they show the machine to a person and take that
// person's keys, from inside the program's service calls.
//
// Pace. The program polls the keys without pause, so the frontend sleeps once in each
// poll pass, until input comes or the next tick (10 ms, longer while the screen stays the
// same): an idle program costs next to nothing, and a key is taken as soon as it comes. A
// pass ends when the group read first after the last sleep is read again (the key-sense
// service reads each group twice in a row, so a repeat of the same group counts once per
// pair). The screen is shown at those moments, when what it holds changed or the blink
// phase of a blinking cell did.
//
// Keys. A key script (--keys) plays first. The window and the terminal put their keys into
// the machine's keyboard as they come (see pc98::KeyStrokes): while strokes wait there the
// program runs without sleeps, showing the screen and taking input every kLongestBusy, so a
// long burst of keys neither freezes the screen nor waits behind sleeps. Ending "as ESC
// does" (the window closed, a signal) lets every key go, drops the strokes still waiting
// and strokes ESC until the program ends. Strokes dropped for a full queue are counted in
// one line on stderr at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "frontend/frontend.h"
#include "frontend/keyscript.h"
#include "frontend/shownscreen.h"

namespace frontend {

class Interactive : public Frontend {
  public:
    explicit Interactive(const Settings& settings);
    int run(pc98::Machine& machine, void (*program)()) override;
    void keyStateRead(pc98::Machine& machine, int group) override;
    void idle(pc98::Machine& machine) override;
    void needStroke(pc98::Machine& machine) override;

  protected:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kTick = std::chrono::milliseconds(10);

    // Shows the frontend (window opened, terminal taken over); called once, lazily, so that
    // a program that only prints and ends never shows anything.
    virtual void open(pc98::Machine& machine) = 0;
    // Gives everything back; called at the end of the run, also when never opened.
    virtual void close() = 0;
    // Takes the input that is there, waiting up to `timeout` for some to come.
    virtual void wait(pc98::Machine& machine, Clock::duration timeout) = 0;
    // Shows the machine's screen; `hideBlinking`: blinking cells are in their hidden phase.
    virtual void present(pc98::Machine& machine, bool hideBlinking) = 0;

    bool opened() const { return opened_; }
    // The key script is done: the keyboard is the user's.
    bool keysPlayed() const { return player_.finished(); }
    // Ends the program the way ESC does.
    void endAsEsc() { ending_ = true; }
    // Shows the screen at the next chance even if it did not change.
    void invalidate() { forced_ = true; }
    // How long the blink phase stays as it is now.
    Clock::duration untilBlinkPhaseChanges() const;
    // The screen as last taken; graphicsChanged() tells what present() has to redo.
    const ShownScreen& shownScreen() const { return screen_; }

  private:
    void ensureOpen(pc98::Machine& machine);
    bool passEnded(int group);
    void presentIfChanged(pc98::Machine& machine);
    void sleepToTick(pc98::Machine& machine);
    // Strokes ESC when ending, one at a time.
    void endingStroke(pc98::Machine& machine);
    // Shows the screen and takes input when busy for kLongestBusy without a sleep.
    void keepAlive(pc98::Machine& machine);
    bool blinkHiddenNow() const;

    std::string screenPrefix_;                // SNAP files
    TextReadBack readBack_;                   // for the SNAP .txt files
    KeyPlayer player_;                        // the script
    bool ending_ = false;                     // ESC is played until the program ends
    bool keysLetGo_ = false;                  // ending: every key has been let go
    bool opened_ = false;                     // open() has run
    uint64_t startGeneration_ = 0;            // displayGeneration() when the run began
    uint64_t seenGeneration_ = ~uint64_t(0);  // displayGeneration() at the last look
    ShownScreen screen_;                      // what the screen held at the last look
    bool forced_ = false;                     // show the screen even if it did not change
    bool shownBlinkHidden_ = false;           // blink phase last shown
    Clock::time_point start_ = Clock::now();  // the display's frame 0, for blinking
    Clock::time_point lastWake_ = start_;     // when the last sleep ended
    int marker_ = -1;                         // group read first after the last sleep
    int sinceMarker_ = 0;                     // key-state reads since marker_ was taken
    int lastGroup_ = -1;                      // group of the last key-state read
    int run_ = 0;                             // reads of lastGroup_ in a row
};

}  // namespace frontend
