// Key-script parsing and the paced player.
#include "frontend/keyscript.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

namespace frontend {

namespace {

struct NamedKey {
    std::string_view name;
    pc98::Key key;
};

// SHIFT and CTRL are left out because parseStep takes them only as prefixes or as the key of HOLD=
// and RELEASE=.
constexpr std::array<NamedKey, 12> kKeyNames{{
    {"ESC", keys::kEsc},
    {"RETURN", keys::kReturn},
    {"UP", keys::kUp},
    {"DOWN", keys::kDown},
    {"LEFT", keys::kLeft},
    {"RIGHT", keys::kRight},
    {"HOME", keys::kHomeClr},
    {"HELP", keys::kHelp},
    {"ROLLUP", keys::kRollUp},
    {"ROLLDOWN", keys::kRollDown},
    {"INS", keys::kIns},
    {"DEL", keys::kDel},
}};

// Quoted in error messages only; a name added to kKeyNames has to be added here by hand.
constexpr const char* kKeyList = "ESC RETURN UP DOWN LEFT RIGHT HOME HELP ROLLUP ROLLDOWN INS DEL";
constexpr int kLongestWaitMs = 86'400'000;  // a day

std::optional<pc98::Key> namedKey(std::string_view name) {
    for (const NamedKey& k : kKeyNames)
        if (name == k.name) return k.key;
    return std::nullopt;
}

// Changes ASCII letters only, whatever the locale; other bytes pass through.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

[[noreturn]] void refuse(const std::string& word, const std::string& why) {
    throw KeyScriptError(word, why);
}

// Matching is done on the upper-case copy, so case does not matter, while refuse() gets the word
// as it was typed.
Step parseStep(const std::string& word) {
    const std::string text = upper(word);
    Step step;
    if (text == "SNAP") {
        step.kind = Step::Kind::Snap;
        return step;
    }
    if (text.starts_with("WAIT=")) {
        std::string_view digits = std::string_view(text).substr(5);
        int ms = -1;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
        // The end check turns down trailing text such as "10x", ec an overflowing number, and ms <
        // 0 a signed one such as "-5".
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || ms < 0 ||
            ms > kLongestWaitMs)
            refuse(word, "WAIT= takes milliseconds, 0 to " + std::to_string(kLongestWaitMs));
        step.kind = Step::Kind::Wait;
        step.milliseconds = ms;
        return step;
    }
    for (auto [prefix, kind] :
         {std::pair{"HOLD=", Step::Kind::Hold}, std::pair{"RELEASE=", Step::Kind::Release}}) {
        if (!text.starts_with(prefix)) continue;
        const std::string_view name = std::string_view(text).substr(std::strlen(prefix));
        step.kind = kind;
        if (name == "SHIFT" || name == "CTRL") {
            step.key = name == "SHIFT" ? keys::kShift : keys::kCtrl;
            return step;
        }
        if (const std::optional<pc98::Key> key = namedKey(name)) {
            step.key = *key;
            return step;
        }
        refuse(word, std::string(prefix) + " takes one key: " + kKeyList + ", SHIFT or CTRL");
    }
    std::string_view rest = text;
    for (;;) {
        // Each modifier is taken once, in either order: "CTRL+SHIFT+UP" works, while
        // "SHIFT+SHIFT+UP" leaves "SHIFT+UP", which is no key name and is refused.
        if (rest.starts_with("SHIFT+") && !step.shift) {
            step.shift = true;
            rest.remove_prefix(6);
        } else if (rest.starts_with("CTRL+") && !step.ctrl) {
            step.ctrl = true;
            rest.remove_prefix(5);
        } else {
            break;
        }
    }
    if (const std::optional<pc98::Key> key = namedKey(rest)) {
        step.key = *key;
        return step;
    }
    if (rest.empty()) refuse(word, "a key must follow the modifiers");
    refuse(word, std::string("not a key (") + kKeyList +
                     ", optionally after SHIFT+ and CTRL+), nor SNAP, WAIT=MS, HOLD=KEY or "
                     "RELEASE=KEY");
}

}  // namespace

// Words are split at any white space; an empty script gives no steps, and the first bad word
// throws, so no partial script is returned.
std::vector<Step> parseKeyScript(const std::string& script) {
    std::vector<Step> steps;
    std::istringstream words(script);
    std::string word;
    while (words >> word) steps.push_back(parseStep(word));
    return steps;
}

KeyPlayer::KeyPlayer(std::vector<Step> steps, Snap snap)
    : steps_(std::move(steps)), snap_(std::move(snap)) {}

// The group does not matter here: settling is measured by the keyboard's own count of state reads.
void KeyPlayer::keyStateRead(pc98::Machine& machine, int) {
    play(machine, false);
}

// True means a stroke was queued during this call; false leaves it to the caller to supply one.
bool KeyPlayer::needStroke(pc98::Machine& machine) {
    return play(machine, true);
}

// Runs through phases and steps until something must wait for the program. A stroke leads to
// Stroked, a release or the end of a wait to Settling, and both come back to Between for the next
// step. `force` is set when the program is blocked waiting for a stroke.
bool KeyPlayer::play(pc98::Machine& machine, bool force) {
    for (;;) {
        switch (phase_) {
            case Phase::Stroked:
                if (machine.keyboard().strokes().pending()) return false;
                // A repeat made inside a WAIT goes back to the rest of that wait, not on to the
                // next step.
                phase_ = inWait_ ? Phase::Waiting : Phase::Between;
                break;
            case Phase::Settling:
                // A program blocked on a stroke may make no state reads, so counting them could
                // hold the script up for good; force skips the count.
                if (!force && machine.keyboard().stateReads() - mark_ < kSettleReads) return false;
                phase_ = Phase::Between;
                break;
            case Phase::Waiting:
                if (repeatInWait(machine)) return force;
                break;
            case Phase::Between:
                if (next_ < steps_.size()) {
                    // Without force the loop goes round once more, and Stroked returns while the
                    // stroke is pending.
                    if (begin(machine, steps_[next_++]) && force) return true;
                } else if (!held_.empty()) {
                    while (!held_.empty()) release(machine, held_.back());
                } else {
                    return false;
                }
                break;
        }
    }
}

// Returns true when the step queued a stroke.
bool KeyPlayer::begin(pc98::Machine& machine, const Step& step) {
    const uint8_t modifiers =
        uint8_t(machine.keyboard().strokes().heldModifiers() |
                (step.shift ? keys::kShift.mask() : 0) | (step.ctrl ? keys::kCtrl.mask() : 0));
    switch (step.kind) {
        case Step::Kind::Snap:
            snap_(machine, ++snaps_);
            return false;
        case Step::Kind::Wait:
            // Read before the clock is moved, so that the move counts as time already waited.
            waitStartMicros_ = machine.clock().micros();
            waitMs_ = step.milliseconds;
            if (machine.clock().runs()) machine.clock().move(uint64_t(step.milliseconds));
            phase_ = Phase::Waiting;
            return false;
        case Step::Kind::Key:
            strokeKey(machine, step.key, modifiers);
            return true;
        case Step::Kind::Hold:
            // A second HOLD of the same key neither strokes it again nor restarts its repeat.
            if (machine.keyboard().strokes().held(step.key)) return false;
            machine.keyboard().strokes().setHeld(step.key, true);
            held_.push_back(step.key);
            if (step.key.group == pc98::keys::kModifierGroup) return false;
            // Only one key repeats: a later HOLD of such a key takes over and starts its timing
            // afresh.
            if (!pc98::KeyStrokes::readsHeld(step.key)) {
                repeating_ = step.key;
                heldMs_ = 0;
                repeatDueMs_ = kFirstRepeatMs;
            }
            strokeKey(machine, step.key, modifiers);
            return true;
        case Step::Kind::Release:
            release(machine, step.key);
            return false;
    }
    return false;
}

void KeyPlayer::strokeKey(pc98::Machine& machine, pc98::Key key, uint8_t modifiers) {
    machine.keyboard().stroke(key, modifiers);
    phase_ = Phase::Stroked;
}

// `key` must stay a copy: play() passes held_.back(), which the erase below destroys. Releasing a
// key that is not held still settles.
void KeyPlayer::release(pc98::Machine& machine, pc98::Key key) {
    auto same = [&](pc98::Key k) { return k.group == key.group && k.bit == key.bit; };
    std::erase_if(held_, same);
    if (repeating_ && same(*repeating_)) repeating_.reset();
    machine.keyboard().strokes().setHeld(key, false);
    settle(machine);
}

void KeyPlayer::settle(pc98::Machine& machine) {
    phase_ = Phase::Settling;
    mark_ = machine.keyboard().stateReads();
}

// Strokes the next repeat due within the wait and returns true, or finishes the wait and returns
// false. play() calls it again after each repeat is taken, so one WAIT can give several.
bool KeyPlayer::repeatInWait(pc98::Machine& machine) {
    const uint64_t waited = machine.clock().micros() - waitStartMicros_;
    // heldMs_ grows only when a wait ends, so this counts from the start of the current wait. With
    // 300 ms held, a repeat due at 500 and a wait of 400, it is 200: the stroke comes 200 ms in.
    const int64_t dueInWaitMs = repeatDueMs_ - heldMs_;
    if (repeating_ && dueInWaitMs <= waitMs_) {
        const uint64_t due = uint64_t(dueInWaitMs) * 1000;
        // Only the missing part is added, since the clock may have moved on meanwhile: 150 ms into
        // a repeat due at 200, it advances 50 ms.
        if (waited < due) machine.clock().advanceMicros(due - waited);
        repeatDueMs_ += kRepeatMs;
        inWait_ = true;
        strokeKey(machine, *repeating_, machine.keyboard().strokes().heldModifiers());
        return true;
    }
    const uint64_t length = uint64_t(waitMs_) * 1000;
    if (waited < length) machine.clock().advanceMicros(length - waited);
    // Repeats due within this wait are done, so repeatDueMs_ stays above heldMs_ and the next wait
    // starts with a positive distance.
    heldMs_ += waitMs_;
    inWait_ = false;
    settle(machine);  // the program goes on a while in the new time before the next step
    return false;
}

}  // namespace frontend
