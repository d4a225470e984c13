// The keyboard: the key matrix read by the key-state service and the BIOS key buffer in
// the work area, read by the DOS wait-for-key services.
#pragma once

#include <cstdint>

#include "pc98/keystrokes.h"

namespace pc98 {

class Memory;

class Keyboard {
  public:
    explicit Keyboard(Memory& memory);
    void reset();  // no key held or stroked, the key buffer empty

    // The keys held and the strokes to come (a press is also a stroke: stroke() it too).
    KeyStrokes& strokes() { return strokes_; }
    const KeyStrokes& strokes() const { return strokes_; }
    // One key stroke, carrying the group 14 state `modifiers`, queued behind the strokes
    // before it (see KeyStrokes); its key word (scan code << 8 | character) goes into the key
    // buffer. False when dropped: too many strokes wait.
    bool stroke(Key key, uint8_t modifiers);
    bool stroke(Key key) { return stroke(key, strokes_.heldModifiers()); }  // held modifiers
    static uint16_t keyWord(Key key);  // the key word a stroke of `key` queues

    // The key-state service: counts the read, then what INT 18h 04h reports.
    int stateReads() const { return stateReads_; }
    void countStateRead() { ++stateReads_; }
    uint8_t readGroup(int group);

    // The BIOS key buffer in the work area (map::kKeyBuffer).
    void resetBuffer();
    void queueWord(uint16_t word);  // dropped when the buffer is full
    // The DOS wait-for-key services: the stroke in force has been taken in hand; the oldest
    // word, or false when none waits.
    bool takeWord(uint16_t& word);
    int bufferCount() const;

  private:
    Memory& memory_;
    int stateReads_ = 0;
    KeyStrokes strokes_;  // held keys and the strokes to come
};

}  // namespace pc98
