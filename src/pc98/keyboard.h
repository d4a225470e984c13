// The keyboard: the key matrix read by the key-state service and the BIOS key buffer in
// the work area, read by the DOS wait-for-key services.
#pragma once

#include <array>
#include <cstdint>

namespace pc98 {

class Memory;

// A key of the keyboard matrix: group 0..15, bit 0..7 (as the key-state service numbers them).
struct Key {
    int group = 0, bit = 0;
};

class Keyboard {
  public:
    explicit Keyboard(Memory& memory);
    void reset();  // no key held or stroked, the key buffer empty

    // Modifier keys (group 14) read as held.
    void setModifier(int bit, bool down);
    // One key stroke: the key reads down until the key-state service has reported it once,
    // and its key word (scan code << 8 | character) is queued in the key buffer.
    void stroke(Key key);
    bool strokePending() const;        // a stroke not yet reported by the key-state service
    static uint16_t keyWord(Key key);  // the key word a stroke of `key` queues

    // The key-state service: counts the read, then what INT 18h 04h reports (a stroke reads
    // once).
    int stateReads() const { return stateReads_; }
    void countStateRead() { ++stateReads_; }
    uint8_t readGroup(int group);

    // The BIOS key buffer in the work area (map::kKeyBuffer).
    void resetBuffer();
    void queueWord(uint16_t word);  // dropped when the buffer is full
    bool takeWord(uint16_t& word);
    int bufferCount() const;

  private:
    Memory& memory_;
    int stateReads_ = 0;
    uint8_t modifiers_ = 0;              // held modifiers, group 14 bits
    std::array<uint8_t, 16> strokes_{};  // strokes not yet reported, per group
};

}  // namespace pc98
