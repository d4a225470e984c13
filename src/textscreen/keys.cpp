// Key sense through the keyboard BIOS, and the keyboard's small services.
#include "textscreen/keys.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pc98/pc98.h"

namespace {

using pc98::map::kKeyBuffer, pc98::map::kKeyBufferWords;
constexpr uint32_t kFlagByte = pc98::map::kKeyboardFlags;  // bit 5 is the program's flag
constexpr uint32_t kBufferHead = pc98::map::kKeyBufferHead, kBufferTail = pc98::map::kKeyBufferTail,
                   kBufferCount = pc98::map::kKeyBufferCount;
using pc98::map::kMachineFlags;  // bit 3 set: high-resolution
using pc98::map::kPortInterruptMask, pc98::map::kKeyboardInterrupt, pc98::map::kPortWait,
    pc98::map::kPortKeyboardData;

uint8_t KeyState(int16_t group) {
    pc98::Regs r;
    r.ax = uint16_t(0x0400 | (group & 0xFF));
    pc98::int18(r);
    return r.ah();
}

// The first-key table: per group, the code of each bit's key (0: none).
struct KeyCodes {
    int16_t group;
    std::array<uint8_t, 8> codes;
};
constexpr KeyCodes kFirstKeys[] = {
    {0, {0x1B, 0, 0, 0, 0, 0, 0, 0}},
    {1, {0, 0, 0, 0, 0, 0, 0x08, 0x09}},
    {3, {0, 0, 0, 0, 0x0D, 0, 0, 0}},
    {6, {0, 0, 0, 0, 0, 0, 'Q', 'I'}},
    {7, {'R', 'S', 'H', 'K', 'M', 'P', 'G', 'O'}},
    {12, {0, 0, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40}},
    {13, {0x41, 0x42, 0x43, 0x44, 0, 0, 0, 0}},
};

// The Japanese input front ends this module knows, by the text each carries near the
// start of its handler of INT DCh. None lives on this machine.
constexpr const char* kFrontEnds[5] = {"ATOK", "VJE", "WXP", "EGBRIDGE", "MSKANJI"};
constexpr uint32_t kFrontEndVector = 0xDC * 4;
constexpr uint32_t kSignatureWindow = 256;  // bytes of the handler searched

bool HandlerCarries(uint32_t handler, const char* text) {
    std::string_view want(text);
    for (uint32_t at = 0; at + want.size() <= kSignatureWindow; ++at) {
        size_t k = 0;
        while (k < want.size() && pc98::peek(handler + at + k) == uint8_t(want[k])) ++k;
        if (k == want.size()) return true;
    }
    return false;
}

}  // namespace

int16_t KeySense(int16_t group, int16_t mask) {
    uint8_t first = KeyState(group);
    for (int i = 0; i < 512; ++i) pc98::out(kPortWait, 0);
    uint8_t second = KeyState(group);
    return int16_t((first | second) & mask & 0xFF);
}

void SetKeyboardFlag(int16_t state) {
    uint8_t flags = pc98::peek(kFlagByte);
    pc98::poke(kFlagByte, state == 0 ? uint8_t(flags | 0x20) : uint8_t(flags & ~0x20));
}

void ResetKeyboard() {
    pc98::Regs r;
    r.ax = 0x0300;
    pc98::int18(r);
    pc98::disableInterrupts();
    pc98::out(kPortInterruptMask, uint8_t(pc98::in(kPortInterruptMask) & ~kKeyboardInterrupt));
    pc98::enableInterrupts();
}

void FlushKeyBuffer() {
    pc98::disableInterrupts();
    pc98::poke(kBufferCount, 0);
    pc98::pokeWord(kBufferTail, pc98::peekWord(kBufferHead));
    pc98::enableInterrupts();
}

// The buffer then holds exactly these words, the first to be read first; an odd last byte
// is dropped.
void PutKeyWords(const std::string& words) {
    int n = std::min<int>(int(words.size() / 2), kKeyBufferWords);
    pc98::disableInterrupts();
    for (int i = 0; i < 2 * n; ++i) pc98::poke(kKeyBuffer + i, uint8_t(words[i]));
    pc98::pokeWord(kBufferHead, kKeyBuffer);
    pc98::pokeWord(kBufferTail, uint16_t(kKeyBuffer + 2 * (n % kKeyBufferWords)));
    pc98::poke(kBufferCount, uint8_t(n));
    pc98::enableInterrupts();
}

int16_t FirstKeyCode() {
    for (const KeyCodes& k : kFirstKeys) {
        int16_t mask = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (k.codes[bit]) mask = int16_t(mask | 1 << bit);
        int16_t down = KeySense(k.group, mask);
        for (int bit = 0; bit < 8; ++bit)
            if (down & (1 << bit)) return k.codes[bit];
    }
    return 0;
}

// Keyboard command 9Dh, then the lamp byte: 70h with bit 2 for CAPS and bit 3 for KANA.
void SetKeyLamps(int16_t caps, int16_t kana) {
    pc98::out(kPortKeyboardData, 0x9D);
    pc98::out(kPortKeyboardData, uint8_t(0x70 | (caps ? 0x04 : 0) | (kana ? 0x08 : 0)));
}

// Keyboard command 9Fh: the newer keyboard answers A0h, 80h; the older one does not
// answer. This machine has the newer keyboard; the result is the second answer byte, 80h.
int16_t KeyboardType() {
    pc98::out(kPortKeyboardData, 0x9F);
    return 0x80;
}

// 0 for a normal-resolution PC-9801 (this machine), 1 for a high-resolution one.
int16_t MachineType() {
    return (pc98::peek(kMachineFlags) & 0x08) ? 1 : 0;
}

// 1..5: the front end found (the order of the table above); 0: none.
int16_t FindInputFrontEnd() {
    uint16_t offset = pc98::peekWord(kFrontEndVector);
    uint16_t segment = pc98::peekWord(kFrontEndVector + 2);
    if (segment == 0 && offset == 0) return 0;
    uint32_t handler = pc98::linear(segment, offset);
    for (int i = 0; i < 5; ++i)
        if (HandlerCarries(handler, kFrontEnds[i])) return int16_t(i + 1);
    return 0;
}

// A front end is switched through its own interrupt, which this machine cannot call; since
// none is ever found here, there is nothing to switch.
void SwitchInputFrontEnd(int16_t on) {
    (void)on;
}
