// The keyboard as the key-state service sees it: which keys are held, and the key strokes
// waiting to be sensed one at a time.
//
// A stroke (a press, or an auto-repeat of a held key) starts at the first key-state read
// after the stroke before it has ended; its modifiers read from then on (when they differ
// from those read last, for kSettleReads reads before the key, so that a poll that reads them
// first sees them with the key), and the key reads down until the program has read its group.
// It then stays in force for kSettleReads more reads (the program acts on it, and every read
// it makes meanwhile sees the stroke's modifiers), and the next stroke comes. So strokes never
// merge, however fast they come, and the program's double reads of one group take one stroke.
//
// Held keys: the modifiers (group 14), ESC and RETURN read down for as long as they are held.
// Other held keys read down only beside a stroke taken while they were held, so that two
// keys of one group held together read as two, while a held cursor key moves only at its
// strokes (the auto-repeat's pace). While a stroke is in force, group 14 reads the modifiers
// of the stroke's own key event.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "pc98/pc98.h"

namespace pc98 {

class KeyStrokes {
  public:
    // Reads a sensed stroke stays in force: at least one whole pass of a poll loop.
    static constexpr int kSettleReads = 16;
    // A stroke whose group has not been read in this many reads (a poll that does not look
    // at that key) is passed over, so that the strokes after it are not held up.
    static constexpr int kUnreadReads = 1024;
    // Strokes waiting beyond this many are dropped (and counted).
    static constexpr size_t kMostWaiting = 16384;

    static bool valid(Key key);
    // The keys that read down for as long as they are held: modifiers, ESC, RETURN.
    static bool readsHeld(Key key);

    void setHeld(Key key, bool down);
    bool held(Key key) const;
    void setModifier(int bit, bool down) { setHeld({keys::kModifierGroup, bit}, down); }
    uint8_t heldModifiers() const { return held_[keys::kModifierGroup]; }
    // Every key up (a host that lost the keyboard: their releases went elsewhere).
    void releaseAll() { held_ = {}; }
    // Every stroke waiting or in force dropped.
    void dropStrokes();

    // Queues a stroke of `key` carrying the group 14 state `modifiers`; the keys held now
    // (other than `key`) read beside it. `worded`: its key word went into the key buffer.
    // False when it is dropped.
    bool add(Key key, uint8_t modifiers, bool worded);
    // A stroke waiting or in force.
    bool pending() const { return current_.has_value() || !waiting_.empty(); }
    size_t waiting() const { return waiting_.size(); }
    uint64_t dropped() const { return dropped_; }

    // The key-state read of `group` (0..15): its state.
    uint8_t read(int group);
    // The program waits for a key stroke: the stroke in force has been taken in hand.
    void endInForce();
    // The program waits for a key stroke and the key buffer is empty. A stroke whose key
    // word did not fit the buffer starts now (or goes on, if started and not yet sensed):
    // its key, whose word is then owed; nullopt when no such stroke is next.
    std::optional<Key> startNext();

  private:
    struct Stroke {
        Key key;
        uint8_t modifiers = 0;             // group 14 while in force
        std::array<uint8_t, 16> beside{};  // other held keys, read with it until sensed
        bool worded = false;               // its key word went into the key buffer
        uint64_t lead = 0;                 // reads from its start before the key reads down
        bool sensed = false;               // its group has been read
        uint64_t at = 0;                   // read count when it started, then when sensed
    };
    void advance();
    bool begin();  // the first waiting stroke becomes the current one; false: none waits

    std::array<uint8_t, 16> held_{};  // keys held now, per group
    std::deque<Stroke> waiting_;      // strokes in order, not yet started
    std::optional<Stroke> current_;   // the stroke that reads down or is in force
    uint64_t reads_ = 0;              // key-state reads so far
    uint8_t shownModifiers_ = 0;      // what group 14 read last
    uint64_t dropped_ = 0;            // strokes dropped for a full queue
};

}  // namespace pc98
