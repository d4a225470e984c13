// The keyboard: the key matrix read by the key-state service and the BIOS key buffer read
// by the DOS wait-for-key services.
#include <algorithm>
#include <optional>

#include "pc98/machine.h"

namespace pc98 {

namespace {

// The BIOS key buffer in the work area: 16 key words from 0502h, a head and a tail pointer
// holding offsets 0502h..0520h, and a count byte. The program may empty it or fill it
// itself, so the machine keeps no copy of its own.
constexpr uint32_t kBufferFirst = 0x0502, kBufferLast = 0x0520;
constexpr uint32_t kHead = 0x0524, kTail = 0x0526, kCount = 0x0528;
constexpr int kBufferWords = 16;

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

uint16_t Machine::keyWord(Key key) {
    int scan = key.group * 8 + key.bit;
    return uint16_t(scan << 8 | keyCharacter(scan));
}

bool Machine::stroke(Key key, uint8_t modifiers) {
    const bool fits = keyBufferCount() < kBufferWords;
    if (!keys_.add(key, modifiers, fits)) return false;
    if (fits) queueKeyWord(keyWord(key));
    return true;
}

uint8_t Machine::readKeyGroup(int group) {
    return keys_.read(group);
}

void Machine::resetKeyBuffer() {
    pokeWord(kHead, kBufferFirst);
    pokeWord(kTail, kBufferFirst);
    memory_[kCount] = 0;
}

int Machine::keyBufferCount() const {
    return std::min<int>(memory_[kCount], kBufferWords);
}

void Machine::queueKeyWord(uint16_t word) {
    int count = keyBufferCount();
    if (count >= kBufferWords) return;
    uint16_t tail = bufferPointer(peekWord(kTail));
    pokeWord(tail, word);
    pokeWord(kTail, nextPointer(tail));
    memory_[kCount] = uint8_t(count + 1);
}

bool Machine::takeKeyWord(uint16_t& word) {
    // The program has taken the stroke in force in hand. Strokes whose words did not fit
    // the buffer still end a wait, one at a time.
    keys_.endInForce();
    if (keyBufferCount() == 0)
        if (const std::optional<Key> next = keys_.startNext()) queueKeyWord(keyWord(*next));
    int count = keyBufferCount();
    if (count == 0) return false;
    uint16_t head = bufferPointer(peekWord(kHead));
    word = peekWord(head);
    pokeWord(kHead, nextPointer(head));
    memory_[kCount] = uint8_t(count - 1);
    return true;
}

}  // namespace pc98
