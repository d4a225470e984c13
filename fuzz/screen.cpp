// The screen composer and the PNG writer on arbitrary video memory, palette and display
// state: every dot is black, a palette colour or a text colour, the graphics alone hold no
// text colour, and the picture is written as a PNG file.
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "frontend/png.h"
#include "pc98/composer.h"
#include "pc98/machine.h"
#include "support/harness.h"

namespace {

using fuzzing::Check;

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
    std::set<uint32_t> palette{0};
    for (uint16_t& entry : io.palette) {
        entry = input.word() & 0xFFF;
        palette.insert(pc98::paletteToRgb(entry));
    }
    Fill(input, machine.memory().textCodes(), pc98::Machine::kTextBytes);
    Fill(input, machine.memory().textAttributes(), pc98::Machine::kTextBytes);
    for (int plane = 0; plane < 4; ++plane)
        Fill(input, machine.memory().plane(io.displayPage, plane), pc98::Machine::kShownPlaneBytes);

    pc98::Picture picture;
    pc98::composeGraphics(machine, picture);
    for (uint32_t dot : picture.pixels) Check(palette.count(dot) == 1);
    std::set<uint32_t> shown = palette;
    for (int colour = 0; colour < 8; ++colour) shown.insert(pc98::textRgb(uint8_t(colour << 5)));
    pc98::compose(machine, picture, hideBlinking);
    for (uint32_t dot : picture.pixels) Check(shown.count(dot) == 1);

    const auto path = session.folder() / "screen.png";
    frontend::writePng(path, picture);
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    Check(std::memcmp(signature, "\x89PNG\r\n\x1A\n", 8) == 0);
    return 0;
}
