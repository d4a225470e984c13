// Key scripts: the steps a headless run (or a window or terminal before the user takes over)
// plays into the machine's keyboard, and the player that paces them so that one key step is
// exactly one action of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc98/machine.h"

namespace frontend {

// The keys a script can name are the machine's, at their places in the key matrix.
namespace keys = pc98::keys;

// One step of a script: a key chord, a snapshot of the screen, a pause, or a key going down
// or up.
struct Step {
    enum class Kind { Key, Snap, Wait, Hold, Release } kind = Kind::Key;
    pc98::Key key;         // Key: the key stroked; Hold, Release: the key (SHIFT, CTRL too)
    bool shift = false;    // Key: SHIFT with the stroke
    bool ctrl = false;     // Key: CTRL with the stroke
    int milliseconds = 0;  // Wait: how far machine time moves on
};

// A refused step: the whole line as what(), and the step and the reason apart, so that a
// caller can say it again with a huge step cut short.
struct KeyScriptError : std::runtime_error {
    KeyScriptError(const std::string& step, const std::string& why)
        : std::runtime_error(line(step, why)), step(step), why(why) {}
    // The line that names a bad step and why: bad key step "STEP": WHY.
    static std::string line(const std::string& step, const std::string& why) {
        return "bad key step \"" + step + "\": " + why;
    }
    std::string step, why;
};

// Parses a script: steps separated by blanks, each SNAP, WAIT=MS, HOLD=KEY, RELEASE=KEY, or
// [SHIFT+][CTRL+]KEY with KEY one of ESC RETURN UP DOWN LEFT RIGHT HOME HELP ROLLUP ROLLDOWN
// INS DEL (HOLD and RELEASE also take SHIFT and CTRL), case-blind. Throws KeyScriptError
// naming the bad step and why.
std::vector<Step> parseKeyScript(const std::string& script);

// Plays a script into a machine from inside the Host hooks, one step once the program has
// done with the one before. A key step is one stroke, with its modifiers and the held ones;
// the next step begins once the machine has let the stroke go (the program has sensed it and
// is back polling). HOLD puts a key down (a key other than a modifier is also stroked, as a
// press is); RELEASE lets it up, and the next step waits kSettleReads key-state reads, for
// the program to see it up. WAIT moves machine time on (and the DOS clock, when it runs),
// and the next step waits as after a release, for the program to go on in the new time;
// while a repeating key (not ESC, RETURN or a modifier; the last held) is down, it is
// stroked again at the typematic times: kFirstRepeatMs after its press, then every
// kRepeatMs, counted in the machine time that WAIT steps let pass while it is held. So
// HOLD=RIGHT WAIT=1000 gives repeats at 500, 540, ... 980 ms: 13 strokes after the press.
// The program's own work during a WAIT counts towards it; a repeat that falls due while the
// program still acts on the one before comes once it has done. At the script's end, every
// key the script holds goes up.
class KeyPlayer {
  public:
    static constexpr int kSettleReads = pc98::KeyStrokes::kSettleReads;
    static constexpr int kFirstRepeatMs = 500, kRepeatMs = 40;
    // Called for each SNAP with its number, 1, 2, ... in script order.
    using Snap = std::function<void(pc98::Machine&, int number)>;

    KeyPlayer(std::vector<Step> steps, Snap snap);
    // From Host::keyStateRead: moves the script on as far as the program lets it.
    void keyStateRead(pc98::Machine& machine, int group);
    // From Host::needStroke: the program waits for a stroke and none is queued. Ends what
    // waits for the program and plays on up to the next stroke; false when the script has
    // no stroke left.
    bool needStroke(pc98::Machine& machine);
    // Every step has been played and the program is back polling.
    bool finished() const { return phase_ == Phase::Between && next_ == steps_.size(); }

  private:
    enum class Phase { Between, Stroked, Settling, Waiting };
    // Plays on until a step waits for the program; `force`: the program waits for a stroke,
    // so nothing waits for it and the first stroke ends the call. True when it stroked.
    bool play(pc98::Machine& machine, bool force);
    bool begin(pc98::Machine& machine, const Step& step);  // true: it stroked
    bool repeatInWait(pc98::Machine& machine);             // true: it stroked a repeat
    void strokeKey(pc98::Machine& machine, pc98::Key key, uint8_t modifiers);
    void release(pc98::Machine& machine, pc98::Key key);
    void settle(pc98::Machine& machine);  // the next step waits kSettleReads key-state reads

    std::vector<Step> steps_;
    Snap snap_;
    size_t next_ = 0;               // index of the next step to begin
    Phase phase_ = Phase::Between;  // where the step in hand stands
    bool inWait_ = false;           // a Stroked phase is a repeat within a WAIT
    int mark_ = 0;                  // Settling: key-state read count at its start
    int snaps_ = 0;                 // SNAP steps taken so far
    std::vector<pc98::Key> held_;   // keys the script holds
    // The repeating key, if one is held: the WAIT time it has been held before the WAIT in
    // hand, and the held time at which its next repeat falls due.
    std::optional<pc98::Key> repeating_;
    int64_t heldMs_ = 0, repeatDueMs_ = 0;
    // The WAIT in hand: machine time at its start, and its length.
    uint64_t waitStartMicros_ = 0;
    int waitMs_ = 0;
};

}  // namespace frontend
