// The PNG writer on pictures of any size up to 256 x 256 and any colours: the file it
// writes reads back dot for dot, whether through a palette (256 colours or fewer) or as RGB.
//
// Input: the width and the height less one (a byte each), the number of colours in a table
// less one (a byte; 0: no table, each dot its own three bytes), the table's colours (three
// bytes each), then the dots (a byte each, an index into the table; or three bytes each).
#include "frontend/png.h"

#include <string>
#include <vector>

#include "support/harness.h"

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    const int width = input.byte() + 1, height = input.byte() + 1;
    auto colour = [&input] {
        const uint32_t r = input.byte(), g = input.byte();
        return r << 16 | g << 8 | input.byte();
    };
    const size_t colours = input.byte();
    std::vector<uint32_t> table(colours == 0 ? 0 : colours + 1);
    for (uint32_t& c : table) c = colour();
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (uint32_t& p : pixels) p = table.empty() ? colour() : table[input.byte() % table.size()];

    const auto path = session.folder() / "picture.png";
    frontend::writePng(path, width, height, pixels);
    const frontend::PngPixels read = frontend::readPng(path);
    Check(read.width == width && read.height == height && read.pixels == pixels);
    return 0;
}
