// The screen composer on arbitrary video memory, palette and display state: every dot is
// black, a palette colour or a text colour, and the graphics alone hold no text colour.
// (The PNG writer has a target of its own: encoding a whole screen costs a run twice over.)
#include <cstring>
#include <string>
#include <vector>

#include "pc98/composer.h"
#include "pc98/machine.h"
#include "support/harness.h"

// clang, which builds the fuzz targets, can leave a function without its hooks.
#if defined(__clang__)
#define ZUVEL_NO_HOOKS __attribute__((no_sanitize("address", "undefined", "coverage")))
#else
#define ZUVEL_NO_HOOKS
#endif

namespace {

using fuzzing::Check;

// The colours a picture may hold, a flag for each 24-bit colour: looked up for each of a
// picture's 256000 dots, a tree of colours would take most of a run's time.
class Colours {
  public:
    void allow(uint32_t rgb) {
        if (!allowed_[rgb]) added_.push_back(rgb);
        allowed_[rgb] = 1;
    }
    // Whether every dot of `pixels` is an allowed colour (a check of the target's own, not
    // code under test: no sanitizer or coverage hooks on each dot).
    ZUVEL_NO_HOOKS bool allowAll(const std::vector<uint32_t>& pixels) const {
        const uint8_t* allowed = allowed_.data();  // raw: nothing called for each dot
        const uint32_t* dots = pixels.data();
        uint8_t all = 1;
        uint32_t high = 0;  // what any dot holds past 24 bits
        for (size_t n = 0, count = pixels.size(); n < count; ++n) {
            all &= allowed[dots[n] & kMask];
            high |= dots[n];
        }
        return all && high <= kMask;
    }
    ~Colours() {
        for (uint32_t rgb : added_) allowed_[rgb] = 0;
    }

  private:
    static constexpr uint32_t kMask = 0xFFFFFF;
    static inline std::vector<uint8_t> allowed_ = std::vector<uint8_t>(kMask + 1);
    std::vector<uint32_t> added_;
};

// `count` bytes at `to` from the input, zeros past its end.
void Fill(fuzzing::Input& input, uint8_t* to, size_t count) {
    const std::string bytes = input.take(count);
    std::memcpy(to, bytes.data(), bytes.size());
    std::memset(to + bytes.size(), 0, count - bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One machine and one picture for every input, its display reset for each: composing
    // reads nothing else than the display's state and the memory the input fills, and
    // writes every dot; a fresh machine's megabyte of memory would cost more than the
    // composing.
    static pc98::Machine machine;
    static pc98::Picture picture;
    machine.display().reset();
    fuzzing::Input input(data, size);
    pc98::Display::IO& io = machine.display().io;
    const uint8_t flags = input.byte();
    io.graphicsOn = flags & 1;
    io.textOn = flags & 2;
    io.mode68VerticalLine = flags & 4;
    io.displayPage = flags >> 3 & 1;
    const bool hideBlinking = flags & 0x10;
    Colours palette, shown;
    palette.allow(0);
    shown.allow(0);
    for (uint16_t& entry : io.palette) {
        entry = input.word() & 0xFFF;
        palette.allow(pc98::paletteToRgb(entry));
        shown.allow(pc98::paletteToRgb(entry));
    }
    Fill(input, machine.memory().textCodes(), pc98::Machine::kTextBytes);
    Fill(input, machine.memory().textAttributes(), pc98::Machine::kTextBytes);
    for (int plane = 0; plane < 4; ++plane)
        Fill(input, machine.memory().plane(io.displayPage, plane), pc98::Machine::kShownPlaneBytes);

    pc98::composeGraphics(machine, picture);
    Check(palette.allowAll(picture.pixels));
    for (int colour = 0; colour < 8; ++colour) shown.allow(pc98::textRgb(uint8_t(colour << 5)));
    pc98::compose(machine, picture, hideBlinking);
    Check(shown.allowAll(picture.pixels));
    return 0;
}
