// Held keys and the stroke queue behind the key-state service.
#include "pc98/keystrokes.h"

namespace pc98 {

namespace {

// The keys of `group` that read down for as long as they are held.
uint8_t readsHeldBits(int group) {
    switch (group) {
        case keys::kModifierGroup:
            return 0xFF;
        case keys::kEsc.group:
            return keys::kEsc.mask();
        case keys::kReturn.group:
            return keys::kReturn.mask();
        default:
            return 0;
    }
}

}  // namespace

bool KeyStrokes::valid(Key key) {
    return key.group >= 0 && key.group < 16 && key.bit >= 0 && key.bit < 8;
}

bool KeyStrokes::readsHeld(Key key) {
    return valid(key) && (readsHeldBits(key.group) & key.mask());
}

void KeyStrokes::setHeld(Key key, bool down) {
    // An invalid key is ignored here, as its group would index past the 16 bytes of held_.
    if (!valid(key)) return;
    uint8_t& bits = held_[size_t(key.group)];
    bits = uint8_t(down ? bits | key.mask() : bits & ~key.mask());
}

bool KeyStrokes::held(Key key) const {
    return valid(key) && (held_[size_t(key.group)] & key.mask());
}

void KeyStrokes::dropStrokes() {
    waiting_.clear();
    current_.reset();
}

bool KeyStrokes::add(Key key, uint8_t modifiers, bool worded) {
    if (!valid(key)) return false;
    if (waiting_.size() >= kMostWaiting) {
        ++dropped_;
        return false;
    }
    Stroke stroke{.key = key, .modifiers = modifiers, .worded = worded};
    // The held keys are copied now, so releasing one before the stroke starts does not take it
    // from the stroke. The keys readsHeldBits names are left out because read() takes them live
    // from held_.
    for (int group = 0; group < 16; ++group)
        stroke.beside[size_t(group)] = uint8_t(held_[size_t(group)] & ~readsHeldBits(group));
    stroke.beside[size_t(key.group)] &= uint8_t(~key.mask());
    waiting_.push_back(stroke);
    return true;
}

void KeyStrokes::advance() {
    if (current_) {
        const uint64_t since = reads_ - current_->at;
        // A key sensed at read 100 stays in force through read 116; read 117 ends it and, in the
        // same call, starts the next stroke.
        if (current_->sensed ? since > kSettleReads : since > kUnreadReads) current_.reset();
    }
    if (!current_) begin();
}

bool KeyStrokes::begin() {
    if (waiting_.empty()) return false;
    current_ = waiting_.front();
    waiting_.pop_front();
    current_->at = reads_;
    // New modifiers must be there a whole poll pass before the key, so that a poll that
    // reads them first sees them with it.
    if (current_->modifiers != shownModifiers_) current_->lead = kSettleReads;
    return true;
}

uint8_t KeyStrokes::read(int group) {
    if (group < 0 || group > 15) return 0;
    ++reads_;
    // Comes after the count and before the state is built, so this very read can already see a new
    // stroke.
    advance();
    uint8_t state = uint8_t(held_[size_t(group)] & readsHeldBits(group));
    if (!current_) {
        if (group == keys::kModifierGroup) shownModifiers_ = state;
        return state;
    }
    Stroke& stroke = *current_;
    if (group == keys::kModifierGroup) state = shownModifiers_ = stroke.modifiers;
    if (!stroke.sensed && reads_ - stroke.at >= stroke.lead) {
        state |= stroke.beside[size_t(group)];
        // The key reads down in this one read only: sensed closes the branch, and restarting `at`
        // makes advance() count the settling reads from here.
        if (group == stroke.key.group) {
            state |= stroke.key.mask();
            stroke.sensed = true;
            stroke.at = reads_;
        }
    }
    return state;
}

void KeyStrokes::endInForce() {
    // A stroke not yet sensed stays, so the key-state service can still see it.
    if (current_ && current_->sensed) current_.reset();
}

std::optional<Key> KeyStrokes::startNext() {
    // begin() is tested last because it removes the stroke from the queue; a worded one must stay
    // there for read() to start.
    if (!current_ && (waiting_.empty() || waiting_.front().worded || !begin())) return std::nullopt;
    if (current_->worded) return std::nullopt;
    // Marked at once, so a second call cannot hand out the same key again.
    current_->worded = true;
    return current_->key;
}

}  // namespace pc98
