// Key-script parsing and the paced player.
#include "frontend/keyscript.h"

#include <array>
#include <charconv>
#include <sstream>
#include <string_view>
#include <utility>

namespace frontend {

namespace {

struct NamedKey {
    std::string_view name;
    pc98::Key key;
};

constexpr std::array<NamedKey, 12> kKeyNames{{
    {"ESC", keys::kEsc},
    {"RETURN", keys::kReturn},
    {"UP", keys::kUp},
    {"DOWN", keys::kDown},
    {"LEFT", keys::kLeft},
    {"RIGHT", keys::kRight},
    {"HOME", keys::kHome},
    {"HELP", keys::kHelp},
    {"ROLLUP", keys::kRollUp},
    {"ROLLDOWN", keys::kRollDown},
    {"INS", keys::kIns},
    {"DEL", keys::kDel},
}};

constexpr int kLongestWaitMs = 86'400'000;  // a day

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

[[noreturn]] void refuse(const std::string& word, const std::string& why) {
    throw KeyScriptError("bad key step \"" + word + "\": " + why);
}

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
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || ms < 0 ||
            ms > kLongestWaitMs)
            refuse(word, "WAIT= takes milliseconds, 0 to " + std::to_string(kLongestWaitMs));
        step.kind = Step::Kind::Wait;
        step.milliseconds = ms;
        return step;
    }
    std::string_view rest = text;
    for (;;) {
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
    for (const NamedKey& k : kKeyNames) {
        if (rest == k.name) {
            step.key = k.key;
            return step;
        }
    }
    if (rest.empty()) refuse(word, "a key must follow the modifiers");
    refuse(word,
           "not a key (ESC RETURN UP DOWN LEFT RIGHT HOME HELP ROLLUP ROLLDOWN INS DEL, "
           "optionally after SHIFT+ and CTRL+), nor SNAP or WAIT=MS");
}

}  // namespace

std::vector<Step> parseKeyScript(const std::string& script) {
    std::vector<Step> steps;
    std::istringstream words(script);
    std::string word;
    while (words >> word) steps.push_back(parseStep(word));
    return steps;
}

KeyPlayer::KeyPlayer(std::vector<Step> steps, Snap snap)
    : steps_(std::move(steps)), snap_(std::move(snap)) {}

void KeyPlayer::setModifiers(pc98::Machine& machine, bool down) {
    if (current_.shift) machine.setModifier(keys::kShiftBit, down);
    if (current_.ctrl) machine.setModifier(keys::kCtrlBit, down);
}

bool KeyPlayer::beginNextKey(pc98::Machine& machine) {
    while (next_ < steps_.size()) {
        const Step& step = steps_[next_++];
        switch (step.kind) {
            case Step::Kind::Snap:
                snap_(machine, ++snaps_);
                break;
            case Step::Kind::Wait:
                machine.advanceMicros(uint64_t(step.milliseconds) * 1000);
                break;
            case Step::Kind::Key:
                current_ = step;
                setModifiers(machine, true);
                phase_ = Phase::ModifiersDown;
                mark_ = machine.keyStateReads();
                return true;
        }
    }
    return false;
}

void KeyPlayer::keyStateRead(pc98::Machine& machine, int group) {
    const int reads = machine.keyStateReads();
    switch (phase_) {
        case Phase::Between:
            beginNextKey(machine);
            break;
        case Phase::ModifiersDown:
            // The stroke goes in just before a read of its own group, which reports it.
            if (reads - mark_ >= kSettleReads && group == current_.key.group) {
                machine.stroke(current_.key);
                phase_ = Phase::Stroked;
                mark_ = reads;
            } else if (reads - mark_ >= kUnreadReads) {
                endStep(machine);  // the program polls without reading this key's group
            }
            break;
        case Phase::Stroked:
            if (!machine.strokePending()) {
                phase_ = Phase::Settling;
                mark_ = reads;
            } else if (reads - mark_ >= kUnreadReads) {
                endStep(machine);  // stroked while the program waited, then not read
            }
            break;
        case Phase::Settling:
            if (reads - mark_ >= kSettleReads) endStep(machine);
            break;
    }
}

void KeyPlayer::endStep(pc98::Machine& machine) {
    setModifiers(machine, false);
    phase_ = Phase::Between;
    beginNextKey(machine);
}

bool KeyPlayer::needStroke(pc98::Machine& machine) {
    // The program has taken the stroke in hand, if any, and waits for the next one.
    if (phase_ == Phase::Stroked || phase_ == Phase::Settling)
        endStep(machine);
    else if (phase_ == Phase::Between)
        beginNextKey(machine);
    if (phase_ == Phase::Between) return false;
    machine.stroke(current_.key);
    phase_ = Phase::Stroked;
    mark_ = machine.keyStateReads();
    return true;
}

}  // namespace frontend
