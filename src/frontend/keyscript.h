// Key scripts: the steps a headless run (or a window or terminal before the user takes over)
// plays into the machine's keyboard, and the player that paces them so that one key step is
// exactly one action of the program.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc98/machine.h"

namespace frontend {

// The keys a script can name, at their places in the key matrix.
namespace keys {
constexpr pc98::Key kEsc{0, 0}, kReturn{3, 4}, kRollUp{6, 6}, kRollDown{6, 7}, kIns{7, 0},
    kDel{7, 1}, kUp{7, 2}, kLeft{7, 3}, kRight{7, 4}, kDown{7, 5}, kHome{7, 6}, kHelp{7, 7};
constexpr int kShiftBit = 0, kCtrlBit = 4;  // group 14
}  // namespace keys

// One step of a script: a key chord, a snapshot of the screen, or a pause.
struct Step {
    enum class Kind { Key, Snap, Wait } kind = Kind::Key;
    pc98::Key key;         // Key: the key stroked
    bool shift = false;    // Key: SHIFT held around the stroke
    bool ctrl = false;     // Key: CTRL held around the stroke
    int milliseconds = 0;  // Wait: how far machine time moves on
};

struct KeyScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a script: steps separated by blanks, each SNAP, WAIT=MS, or [SHIFT+][CTRL+]KEY with
// KEY one of ESC RETURN UP DOWN LEFT RIGHT HOME HELP ROLLUP ROLLDOWN INS DEL, case-blind.
// Throws KeyScriptError naming the bad step and why.
std::vector<Step> parseKeyScript(const std::string& script);

// Plays a script into a machine from inside the Host hooks. Pacing: a key step puts its
// modifiers down; after kSettleReads more key-state reads (at least one full pass of the
// program's poll, so every read of the pass sees them) the key is stroked at the next read
// of its group; once the machine
// has reported the stroke, the player waits kSettleReads more reads (the program reads keys
// again only when it has finished acting and is back polling), then lifts the modifiers and
// starts the next step. WAIT moves machine time on and nothing else: with a standing clock
// the DOS time does not move.
class KeyPlayer {
  public:
    static constexpr int kSettleReads = 16;
    // A key whose group the program has not read in this many reads (it polls other groups
    // only, as the main screen does not read ROLL UP) ends its step without a stroke.
    static constexpr int kUnreadReads = 64 * kSettleReads;
    // Called for each SNAP with its number, 1, 2, ... in script order.
    using Snap = std::function<void(pc98::Machine&, int number)>;

    KeyPlayer(std::vector<Step> steps, Snap snap);
    // From Host::keyStateRead, with the group about to be read: moves the script on by the
    // pacing rule. The key is stroked just before a read of its own group.
    void keyStateRead(pc98::Machine& machine, int group);
    // From Host::needStroke: the program waits for a stroke and none is queued. Ends the step
    // in hand and strokes the next key at once; false when the script has no key left.
    bool needStroke(pc98::Machine& machine);
    // Every step has been played and the program is back polling.
    bool finished() const { return phase_ == Phase::Between && next_ == steps_.size(); }

  private:
    enum class Phase { Between, ModifiersDown, Stroked, Settling };
    // Runs SNAP and WAIT steps up to the next key step, puts its modifiers down; false when
    // the script has ended.
    bool beginNextKey(pc98::Machine& machine);
    void setModifiers(pc98::Machine& machine, bool down);
    // Lifts the modifiers of the step in hand and begins the next step.
    void endStep(pc98::Machine& machine);

    std::vector<Step> steps_;
    Snap snap_;
    size_t next_ = 0;               // index of the next step to begin
    Step current_;                  // the key step in hand (not Between)
    Phase phase_ = Phase::Between;  // where the step in hand stands
    int mark_ = 0;                  // key-state read count at the phase's start
    int snaps_ = 0;                 // SNAP steps taken so far
};

}  // namespace frontend
