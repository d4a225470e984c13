// The keyboard: the key matrix read by the key-state service and the BIOS key buffer read
// by the DOS wait-for-key services.
#include "pc98/keyboard.h"

#include <algorithm>
#include <optional>

#include "pc98/map.h"
#include "pc98/memory.h"

namespace pc98 {

namespace {

constexpr uint32_t kBufferFirst = map::kKeyBuffer, kBufferLast = map::kKeyBufferLast;
constexpr uint32_t kHead = map::kKeyBufferHead, kTail = map::kKeyBufferTail,
                   kCount = map::kKeyBufferCount;
constexpr int kBufferWords = map::kKeyBufferWords;

// A pointer as stored; one that does not name a word of the buffer counts as its start.
uint16_t bufferPointer(uint16_t p) {
    bool valid = p >= kBufferFirst && p <= kBufferLast && (p - kBufferFirst) % 2 == 0;
    return valid ? p : uint16_t(kBufferFirst);
}

uint16_t nextPointer(uint16_t p) {
    return p == kBufferLast ? kBufferFirst : uint16_t(p + 2);
}

// The character byte of the key words: the keys that have one on the PC-9801.
uint8_t keyCharacter(int scan) {
    switch (scan) {
        case 0x00:
            return 0x1B;  // ESC
        case 0x0E:
            return 0x08;  // BS
        case 0x0F:
            return 0x09;  // TAB
        case 0x1C:
            return 0x0D;  // RETURN
        case 0x34:
            return 0x20;  // space
        case 0x39:
            return 0x7F;  // DEL
        case 0x3A:
            return 0x0B;  // cursor up
        case 0x3B:
            return 0x08;  // cursor left
        case 0x3C:
            return 0x0C;  // cursor right
        case 0x3D:
            return 0x0A;  // cursor down
        case 0x3E:
            return 0x1E;  // HOME/CLR
        default:
            return 0x00;
    }
}

}  // namespace

Keyboard::Keyboard(Memory& memory) : memory_(memory) {
    resetBuffer();
}

void Keyboard::reset() {
    stateReads_ = 0;
    strokes_ = {};
    resetBuffer();
}

uint16_t Keyboard::keyWord(Key key) {
    int scan = key.group * 8 + key.bit;
    return uint16_t(scan << 8 | keyCharacter(scan));
}

bool Keyboard::stroke(Key key, uint8_t modifiers) {
    const bool fits = bufferCount() < kBufferWords;
    if (!strokes_.add(key, modifiers, fits)) return false;
    if (fits) queueWord(keyWord(key));
    return true;
}

uint8_t Keyboard::readGroup(int group) {
    return strokes_.read(group);
}

void Keyboard::resetBuffer() {
    memory_.pokeWord(kHead, kBufferFirst);
    memory_.pokeWord(kTail, kBufferFirst);
    memory_.poke(kCount, 0);
}

int Keyboard::bufferCount() const {
    return std::min<int>(memory_.peek(kCount), kBufferWords);
}

void Keyboard::queueWord(uint16_t word) {
    int count = bufferCount();
    if (count >= kBufferWords) return;
    uint16_t tail = bufferPointer(memory_.peekWord(kTail));
    memory_.pokeWord(tail, word);
    memory_.pokeWord(kTail, nextPointer(tail));
    memory_.poke(kCount, uint8_t(count + 1));
}

bool Keyboard::takeWord(uint16_t& word) {
    // Strokes whose words did not fit the buffer still end a wait, one at a time.
    strokes_.endInForce();
    if (bufferCount() == 0)
        if (const std::optional<Key> next = strokes_.startNext()) queueWord(keyWord(*next));
    int count = bufferCount();
    if (count == 0) return false;
    uint16_t head = bufferPointer(memory_.peekWord(kHead));
    word = memory_.peekWord(head);
    memory_.pokeWord(kHead, nextPointer(head));
    memory_.poke(kCount, uint8_t(count - 1));
    return true;
}

}  // namespace pc98
