// The terminal's key input: the bytes a terminal sends for the host keys, read as key events.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc98/machine.h"

namespace frontend {

struct TermInput {
    enum class Kind {
        Incomplete,     // a sequence has begun; more bytes may complete it
        Key,            // `key` went down, repeated or came up, with `modifiers`
        End,            // Ctrl+C: end the program as ESC does
        Suspend,        // Ctrl+Z: give the terminal back and stop, as a job does
        Ignored,        // bytes of no key the program reads
        KeyboardFlags,  // the terminal's answer to the keyboard protocol query: `flags`
    } kind = Kind::Ignored;
    enum class Event { Press, Repeat, Release } event = Event::Press;
    pc98::Key key;          // Key: where it is in the key matrix (SHIFT, CTRL, GRPH too)
    uint8_t modifiers = 0;  // Key: the group 14 state the event reports
    int flags = 0;          // KeyboardFlags
    size_t length = 0;      // bytes taken from the input
};

// The kitty keyboard protocol's flags ZUVEL asks for: keys unambiguous, with press, repeat
// and release events, every key (modifiers too) as a sequence.
constexpr int kKeyboardFlags = 1 | 2 | 8;

// Reads the first key of `bytes` (not empty). Arrows, Home, End (HELP), Page Up (ROLL DOWN),
// Page Down (ROLL UP), Insert, Delete, F1 (HELP), Enter, Esc (q and Q too, as in less and
// htop), in their CSI and SS3 forms,
// with xterm's modifier parameter (CSI 1;2A Shift, 1;5A Ctrl, 1;6A both), and as the kitty
// keyboard protocol sends them (CSI 27 u, CSI 13 u, the modifier keys' own codes, an event
// type after the modifiers: CSI 1;1:3A is Up let go). `more`: further bytes may still come,
// so a lone ESC or a cut sequence is Incomplete; without, a lone ESC is the Esc key.
// A terminal's string sequences (DCS ESC P, OSC ESC ], APC ESC _, PM ESC ^, SOS ESC X:
// answers to questions, however late they come) are read to their ST or BEL, or to
// kMostStringBytes, and passed over; one that stops short is dropped once nothing more can
// come, but for a lone introducer, which is the Esc key.
TermInput readTermKey(std::string_view bytes, bool more);

// Whether `bytes` begin a string sequence, which may wait kStringGap for each next byte.
bool beginsString(std::string_view bytes);
constexpr size_t kMostStringBytes = 4096;
constexpr auto kStringGap = std::chrono::milliseconds(100);

// Puts a terminal's key events into the machine's keyboard. A terminal that reports
// releases (the kitty keyboard protocol) gives held keys as held: a press is a stroke and
// the key is down until its release, a repeat of a key other than ESC, RETURN or a modifier
// is another stroke. Any other terminal sends a key's bytes only, on its press and at each
// auto-repeat, and nothing when it comes up: each is a stroke, and for ESC and RETURN,
// whose hold must be one press, the timing tells a hold from a second tap. One that comes
// more than kSecondTap after the last of the same key acts at once; a sooner one is held
// back kRepeatGap: if another follows within that gap, it and every one that follows within
// the gap of the one before are the auto-repeat of one hold and do not act; if none follows,
// it acts.
class TermKeys {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kSecondTap = std::chrono::seconds(1);
    static constexpr auto kRepeatGap = std::chrono::milliseconds(60);

    // The terminal reports releases from now on.
    void reportReleases() { releases_ = true; }
    bool reportsReleases() const { return releases_; }
    // A key event (Kind::Key) that came at `at`.
    void take(pc98::Machine& machine, const TermInput& in, Clock::time_point at);
    // Strokes the ESC or RETURN held back whose gap has passed by `now`.
    void flush(pc98::Machine& machine, Clock::time_point now);
    // When the next held-back key is due to be flushed; nullopt when none is held back.
    std::optional<Clock::time_point> due() const;

  private:
    // ESC's or RETURN's arrivals on a terminal without releases.
    struct Run {
        std::optional<Clock::time_point> last;      // the last arrival
        std::optional<Clock::time_point> heldBack;  // an arrival that may yet act
        uint8_t modifiers = 0;                      // those of the held-back arrival
        bool repeating = false;                     // the arrivals are an auto-repeat run
    };
    void arrive(pc98::Machine& machine, Run& run, const TermInput& in, Clock::time_point at);

    bool releases_ = false;
    std::array<Run, 2> runs_;  // ESC, RETURN
};

}  // namespace frontend
