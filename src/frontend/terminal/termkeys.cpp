// Terminal key sequences: xterm's, which tmux, the Linux console and most emulators send,
// and the kitty keyboard protocol's.
#include "frontend/terminal/termkeys.h"

#include <array>
#include <charconv>

#include "frontend/keyscript.h"

namespace frontend {

namespace {

constexpr char kEscByte = 0x1B;
constexpr char kCtrlC = 0x03;
constexpr char kCtrlZ = 0x1A;
constexpr char kBel = 0x07;
constexpr std::string_view kSt = "\x1b\\";  // string terminator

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
    {'H', keys::kHomeClr},
    {'F', keys::kHelp},  // End
    {'P', keys::kHelp},  // F1
}};

// Numbers of ESC [ n ~ sequences.
constexpr std::array<Named<int>, 9> kTildes{{
    {1, keys::kHomeClr},
    {7, keys::kHomeClr},
    {2, keys::kIns},
    {3, keys::kDel},
    {4, keys::kHelp},      // End
    {8, keys::kHelp},      // End
    {11, keys::kHelp},     // F1
    {5, keys::kRollDown},  // Page Up
    {6, keys::kRollUp},    // Page Down
}};

// Key codes of CSI code u sequences (kitty keyboard protocol).
constexpr std::array<Named<int>, 20> kCodes{{
    {27, keys::kEsc},          // Esc
    {'q', keys::kEsc},         // q and Q (q with Shift), as in less and htop
    {13, keys::kReturn},       // Enter
    {57414, keys::kReturn},    // keypad Enter
    {57441, keys::kShift},     // left Shift
    {57447, keys::kShift},     // right Shift
    {57442, keys::kCtrl},      // left Ctrl
    {57448, keys::kCtrl},      // right Ctrl
    {57443, keys::kGrph},      // left Alt
    {57449, keys::kGrph},      // right Alt
    {57417, keys::kLeft},      // keypad Left
    {57418, keys::kRight},     // keypad Right
    {57419, keys::kUp},        // keypad Up
    {57420, keys::kDown},      // keypad Down
    {57421, keys::kRollDown},  // keypad Page Up
    {57422, keys::kRollUp},    // keypad Page Down
    {57423, keys::kHomeClr},   // keypad Home
    {57424, keys::kHelp},      // keypad End
    {57425, keys::kIns},       // keypad Insert
    {57426, keys::kDel},       // keypad Delete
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

// Parameters of a CSI sequence: up to three fields separated by ';', each up to two numbers
// separated by ':' (key code and alternates; modifiers and event type).
struct Params {
    std::array<std::array<int, 2>, 3> field{};
};

Params parse(std::string_view text) {
    Params p;
    for (size_t f = 0; f < p.field.size() && !text.empty(); ++f) {
        const size_t semi = text.find(';');
        std::string_view part = text.substr(0, semi);
        for (size_t i = 0; i < 2 && !part.empty(); ++i) {
            const size_t colon = part.find(':');
            const std::string_view number = part.substr(0, colon);
            std::from_chars(number.data(), number.data() + number.size(), p.field[f][i]);
            part = colon == std::string_view::npos ? "" : part.substr(colon + 1);
        }
        if (semi == std::string_view::npos) break;
        text.remove_prefix(semi + 1);
    }
    return p;
}

TermInput other(TermInput::Kind kind, size_t length) {
    TermInput in;
    in.kind = kind;
    in.length = length;
    return in;
}

TermInput plainKey(pc98::Key key, size_t length) {
    TermInput in = other(TermInput::Kind::Key, length);
    in.key = key;
    return in;
}

// A key with the modifier parameter (1 + 1 Shift, 2 Alt, 4 Ctrl, ...) and event type
// (1 press, 2 repeat, 3 release) of its sequence.
TermInput keyInput(pc98::Key key, std::array<int, 2> modifier, size_t length) {
    TermInput in = plainKey(key, length);
    const int bits = modifier[0] > 1 ? modifier[0] - 1 : 0;
    if (bits & 1) in.modifiers |= keys::kShift.mask();
    if (bits & 2) in.modifiers |= keys::kGrph.mask();
    if (bits & 4) in.modifiers |= keys::kCtrl.mask();
    if (modifier[1] == 2) in.event = TermInput::Event::Repeat;
    if (modifier[1] == 3) in.event = TermInput::Event::Release;
    return in;
}

// ESC [ ... : parameter bytes 0x30..0x3F, intermediates 0x20..0x2F, one final byte.
TermInput readCsi(std::string_view bytes, bool more) {
    size_t end = 2;
    while (end < bytes.size() && uint8_t(bytes[end]) >= 0x20 && uint8_t(bytes[end]) <= 0x3F) ++end;
    if (end == bytes.size())
        return other(more ? TermInput::Kind::Incomplete : TermInput::Kind::Ignored, end);
    if (bytes[2] == '[') {  // the Linux console's function keys: ESC [ [ A is F1
        if (bytes.size() < 4)
            return other(more ? TermInput::Kind::Incomplete : TermInput::Kind::Ignored, 3);
        if (bytes[3] == 'A') return plainKey(keys::kHelp, 4);
        return other(TermInput::Kind::Ignored, 4);
    }
    const char final = bytes[end];
    const size_t length = end + 1;
    std::string_view text = bytes.substr(2, end - 2);
    if (text.starts_with('?')) {  // an answer to a query
        if (final != 'u') return other(TermInput::Kind::Ignored, length);
        TermInput in = other(TermInput::Kind::KeyboardFlags, length);
        std::from_chars(text.data() + 1, text.data() + text.size(), in.flags);
        return in;
    }
    const Params p = parse(text);
    pc98::Key key;
    const int code = p.field[0][0];
    if (final == 'u') {
        // Ctrl+C and Ctrl+Z as the protocol sends them: on their press.
        const TermInput event = keyInput({}, p.field[1], length);
        const bool pressedWithCtrl =
            (event.modifiers & keys::kCtrl.mask()) && event.event == TermInput::Event::Press;
        if (pressedWithCtrl && code == 'c') return other(TermInput::Kind::End, length);
        if (pressedWithCtrl && code == 'z') return other(TermInput::Kind::Suspend, length);
        if (lookUp(kCodes, code, key)) return keyInput(key, p.field[1], length);
    } else if (final == '~') {
        if (lookUp(kTildes, code, key)) return keyInput(key, p.field[1], length);
    } else if (lookUp(kFinals, final, key)) {
        return keyInput(key, p.field[1], length);
    }
    return other(TermInput::Kind::Ignored, length);
}

// A string sequence, read to its end and passed over: up to ST or BEL, or kMostStringBytes.
// Cut off (nothing more can come), it is dropped; its introducer alone was ESC typed with
// another key.
TermInput readString(std::string_view bytes, bool more) {
    for (size_t at = 2; at < bytes.size() && at < kMostStringBytes; ++at) {
        if (bytes[at] == kBel) return other(TermInput::Kind::Ignored, at + 1);
        if (bytes.substr(at, 2) == kSt) return other(TermInput::Kind::Ignored, at + 2);
    }
    if (bytes.size() >= kMostStringBytes) return other(TermInput::Kind::Ignored, kMostStringBytes);
    if (more) return other(TermInput::Kind::Incomplete, 0);
    if (bytes.size() == 2) return plainKey(keys::kEsc, 1);
    return other(TermInput::Kind::Ignored, bytes.size());
}

}  // namespace

bool beginsString(std::string_view bytes) {
    return bytes.size() >= 2 && bytes[0] == kEscByte &&
           std::string_view("P]_^X").find(bytes[1]) != std::string_view::npos;
}

TermInput readTermKey(std::string_view bytes, bool more) {
    const char first = bytes[0];
    if (first == '\r' || first == '\n') return plainKey(keys::kReturn, 1);
    if (first == kCtrlC) return other(TermInput::Kind::End, 1);
    if (first == kCtrlZ) return other(TermInput::Kind::Suspend, 1);
    if (first == 'q' || first == 'Q') return plainKey(keys::kEsc, 1);  // as in less and htop
    if (first != kEscByte) {
        // One character, UTF-8 continuation bytes with it.
        size_t n = 1;
        while (n < bytes.size() && (uint8_t(bytes[n]) & 0xC0) == 0x80) ++n;
        return other(TermInput::Kind::Ignored, n);
    }
    if (bytes.size() == 1)
        return more ? other(TermInput::Kind::Incomplete, 0) : plainKey(keys::kEsc, 1);
    pc98::Key key;
    if (bytes[1] == 'O') {  // SS3: ESC O final
        if (bytes.size() < 3)
            return other(more ? TermInput::Kind::Incomplete : TermInput::Kind::Ignored, 2);
        if (lookUp(kFinals, bytes[2], key)) return plainKey(key, 3);
        return other(TermInput::Kind::Ignored, 3);
    }
    if (beginsString(bytes)) return readString(bytes, more);
    // ST alone: the end of a string whose start was passed over (it was too long).
    if (bytes.substr(0, 2) == kSt) return other(TermInput::Kind::Ignored, 2);
    if (bytes[1] != '[') return plainKey(keys::kEsc, 1);  // ESC then another key: Esc alone
    return readCsi(bytes, more);
}

void TermKeys::take(pc98::Machine& machine, const TermInput& in, Clock::time_point at) {
    flush(machine, at);
    const bool modifierKey = in.key.group == pc98::keys::kModifierGroup;
    if (releases_) {
        const bool down = in.event != TermInput::Event::Release;
        if (in.event != TermInput::Event::Repeat)
            machine.keyboard().strokes().setHeld(in.key, down);
        const bool strokes =
            in.event == TermInput::Event::Press ||
            (in.event == TermInput::Event::Repeat && !pc98::KeyStrokes::readsHeld(in.key));
        if (strokes && !modifierKey) machine.keyboard().stroke(in.key, in.modifiers);
        return;
    }
    if (modifierKey || in.event == TermInput::Event::Release) return;
    if (in.key.group == keys::kEsc.group && in.key.bit == keys::kEsc.bit)
        return arrive(machine, runs_[0], in, at);
    if (in.key.group == keys::kReturn.group && in.key.bit == keys::kReturn.bit)
        return arrive(machine, runs_[1], in, at);
    machine.keyboard().stroke(in.key, in.modifiers);
}

void TermKeys::arrive(pc98::Machine& machine, Run& run, const TermInput& in, Clock::time_point at) {
    const std::optional<Clock::time_point> last = run.last;
    run.last = at;
    if (run.heldBack || (run.repeating && at - *last <= kRepeatGap)) {
        run.heldBack.reset();
        run.repeating = true;
        return;
    }
    run.repeating = false;
    if (!last || at - *last > kSecondTap) {
        machine.keyboard().stroke(in.key, in.modifiers);
        return;
    }
    run.heldBack = at;
    run.modifiers = in.modifiers;
}

void TermKeys::flush(pc98::Machine& machine, Clock::time_point now) {
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (!run.heldBack || now - *run.heldBack <= kRepeatGap) continue;
        run.heldBack.reset();
        machine.keyboard().stroke(i == 0 ? keys::kEsc : keys::kReturn, run.modifiers);
    }
}

std::optional<TermKeys::Clock::time_point> TermKeys::due() const {
    std::optional<Clock::time_point> first;
    for (const Run& run : runs_)
        if (run.heldBack && (!first || *run.heldBack + kRepeatGap < *first))
            first = *run.heldBack + kRepeatGap;
    return first;
}

}  // namespace frontend
