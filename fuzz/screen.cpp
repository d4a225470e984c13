// The screen composer and the PNG writer on arbitrary video memory, palette and display
// state: every dot is black, a palette colour or a text colour, the graphics alone hold no
// text colour, and the picture is written as a PNG file.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "pc98/composer.h"
#include "pc98/machine.h"
#include "pc98/png.h"
#include "support/harness.h"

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
    // Whether every dot of `pixels` is an allowed colour.
    bool allowAll(const std::vector<uint32_t>& pixels) const {
        uint8_t all = 1;
        uint32_t high = 0;  // what any dot holds past 24 bits
        for (uint32_t dot : pixels) {
            all &= allowed_[dot & kMask];
            high |= dot;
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

void Fill(fuzzing::Input& input, uint8_t* to, size_t count) {
    const std::string bytes = input.take(count);
    std::memcpy(to, bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    pc98::Machine& machine = session.machine();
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
    Fill(input, machine.textCodes(), pc98::Machine::kTextBytes);
    Fill(input, machine.textAttributes(), pc98::Machine::kTextBytes);
    for (int plane = 0; plane < 4; ++plane)
        Fill(input, machine.plane(io.displayPage, plane), pc98::Machine::kShownPlaneBytes);

    pc98::Picture picture;
    pc98::composeGraphics(machine, picture);
    Check(palette.allowAll(picture.pixels));
    for (int colour = 0; colour < 8; ++colour) shown.allow(pc98::textRgb(uint8_t(colour << 5)));
    pc98::compose(machine, picture, hideBlinking);
    Check(shown.allowAll(picture.pixels));

    const auto path = session.folder() / "screen.png";
    pc98::writePng(path, picture);
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    Check(std::memcmp(signature, "\x89PNG\r\n\x1A\n", 8) == 0);
    return 0;
}
