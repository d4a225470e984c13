// The terminal's key decoding on arbitrary bytes, and the key events it gives put into the
// keyboard at arbitrary times: every read takes at least one byte and no more than there
// are, a cut sequence waits for more only while more may come, every key lies in the key
// matrix, a terminal's string sequence gives no key, and the key buffer never holds more
// than its 16 words.
#include "frontend/terminal/termkeys.h"

#include <chrono>
#include <string_view>

#include "support/harness.h"

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    pc98::Machine& machine = session.machine();
    fuzzing::Input input(data, size);
    const uint8_t settings = input.byte();
    frontend::TermKeys keys;
    if (settings & 1) keys.reportReleases();
    const std::string bytes = input.rest();
    auto now = frontend::TermKeys::Clock::time_point{};
    for (std::string_view left = bytes; !left.empty();) {
        const bool more = settings & 2;
        const frontend::TermInput in = frontend::readTermKey(left, more);
        if (in.kind == frontend::TermInput::Kind::Incomplete) {
            Check(more);
            break;
        }
        Check(in.length >= 1 && in.length <= left.size());
        // A terminal's string is never a key, however it ends; only its introducer alone is.
        if (frontend::beginsString(left))
            Check(in.kind != frontend::TermInput::Kind::Key || (left.size() == 2 && !more));
        if (in.kind == frontend::TermInput::Kind::Key) {
            Check(in.key.group >= 0 && in.key.group < 16 && in.key.bit >= 0 && in.key.bit < 8);
            // The bytes' own value as the time since the last event: taps, holds and repeats.
            now += std::chrono::milliseconds(uint8_t(left[0]) * 5);
            keys.take(machine, in, now);
        }
        if (auto due = keys.due()) keys.flush(machine, *due);
        Check(machine.memory().peek(pc98::map::kKeyBufferCount) <= pc98::map::kKeyBufferWords);
        left.remove_prefix(in.length);
    }
    return 0;
}
