// Terminal key sequences: xterm's, which tmux, the Linux console and most emulators send.
#include "frontend/termkeys.h"

#include <array>
#include <charconv>

namespace frontend {

namespace {

constexpr char kEscByte = 0x1B;
constexpr char kCtrlC = 0x03;
constexpr char kCtrlZ = 0x1A;

template <typename Code>
struct Named {
    Code code;
    pc98::Key key;
};

// Final bytes of CSI and SS3 sequences (ESC [ A, ESC O A, ESC [ 1 ; 5 A).
constexpr std::array<Named<char>, 7> kFinals{{
    {'A', keys::kUp},
    {'B', keys::kDown},
    {'C', keys::kRight},
    {'D', keys::kLeft},
    {'H', keys::kHome},
    {'F', keys::kHelp},  // End
    {'P', keys::kHelp},  // F1
}};

// Numbers of ESC [ n ~ sequences.
constexpr std::array<Named<int>, 9> kTildes{{
    {1, keys::kHome},
    {7, keys::kHome},
    {2, keys::kIns},
    {3, keys::kDel},
    {4, keys::kHelp},      // End
    {8, keys::kHelp},      // End
    {11, keys::kHelp},     // F1
    {5, keys::kRollDown},  // Page Up
    {6, keys::kRollUp},    // Page Down
}};

template <typename Code, size_t N>
bool lookUp(const std::array<Named<Code>, N>& table, Code code, pc98::Key& key) {
    for (const Named<Code>& n : table) {
        if (n.code == code) {
            key = n.key;
            return true;
        }
    }
    return false;
}

TermInput keyInput(pc98::Key key, int modifier, size_t length) {
    TermInput in{TermInput::Kind::Key, Step{.key = key}, length};
    // xterm's modifier parameter is 1 + (1 Shift, 2 Alt, 4 Ctrl).
    const int bits = modifier > 1 ? modifier - 1 : 0;
    in.step.shift = bits & 1;
    in.step.ctrl = bits & 4;
    return in;
}

// Parameters of a CSI sequence: up to two numbers separated by ';'.
struct Params {
    std::array<int, 2> value{0, 0};
    int count = 0;
};

Params parse(std::string_view text) {
    Params p;
    while (!text.empty() && p.count < 2) {
        const size_t semi = text.find(';');
        const std::string_view part = text.substr(0, semi);
        std::from_chars(part.data(), part.data() + part.size(), p.value[p.count++]);
        if (semi == std::string_view::npos) break;
        text.remove_prefix(semi + 1);
    }
    return p;
}

}  // namespace

TermInput readTermKey(std::string_view bytes, bool more) {
    const TermInput incomplete{TermInput::Kind::Incomplete, {}, 0};
    const char first = bytes[0];
    if (first == '\r' || first == '\n')
        return {TermInput::Kind::Key, Step{.key = keys::kReturn}, 1};
    if (first == kCtrlC) return {TermInput::Kind::End, {}, 1};
    if (first == kCtrlZ) return {TermInput::Kind::Suspend, {}, 1};
    if (first != kEscByte) {
        // One character, UTF-8 continuation bytes with it.
        size_t n = 1;
        while (n < bytes.size() && (uint8_t(bytes[n]) & 0xC0) == 0x80) ++n;
        return {TermInput::Kind::Ignored, {}, n};
    }
    if (bytes.size() == 1)
        return more ? incomplete : TermInput{TermInput::Kind::Key, Step{.key = keys::kEsc}, 1};
    pc98::Key key;
    if (bytes[1] == 'O') {  // SS3: ESC O final
        if (bytes.size() < 3) return more ? incomplete : TermInput{TermInput::Kind::Ignored, {}, 2};
        if (lookUp(kFinals, bytes[2], key)) return keyInput(key, 1, 3);
        return {TermInput::Kind::Ignored, {}, 3};
    }
    if (bytes[1] != '[') {  // ESC then another key: the Esc key alone
        return {TermInput::Kind::Key, Step{.key = keys::kEsc}, 1};
    }
    // CSI: parameter bytes 0x30..0x3F, intermediates 0x20..0x2F, one final byte 0x40..0x7E.
    size_t end = 2;
    while (end < bytes.size() && uint8_t(bytes[end]) >= 0x20 && uint8_t(bytes[end]) <= 0x3F) ++end;
    if (end == bytes.size())
        return more ? incomplete : TermInput{TermInput::Kind::Ignored, {}, end};
    if (bytes[2] == '[') {  // the Linux console's function keys: ESC [ [ A is F1
        if (bytes.size() < 4) return more ? incomplete : TermInput{TermInput::Kind::Ignored, {}, 3};
        if (bytes[3] == 'A') return keyInput(keys::kHelp, 1, 4);
        return {TermInput::Kind::Ignored, {}, 4};
    }
    const char final = bytes[end];
    const Params p = parse(bytes.substr(2, end - 2));
    const size_t length = end + 1;
    if (final == '~' && lookUp(kTildes, p.value[0], key)) return keyInput(key, p.value[1], length);
    if (final != '~' && lookUp(kFinals, final, key)) return keyInput(key, p.value[1], length);
    return {TermInput::Kind::Ignored, {}, length};
}

}  // namespace frontend
