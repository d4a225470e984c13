// zuvel-windowshot: how much a window on an X screen differs from a screen picture.
//
//   zuvel-windowshot SCREEN.xwd X Y SCALE PICTURE.png [TOLERANCE]
//
// Reads the X screen dump (as Xvfb keeps it with -fbdir, or xwd -root writes it), takes the
// window's 640 x 400 dots at (X, Y), each SCALE x SCALE screen pixels (their top-left pixel
// read), and prints how many of the 2000 text cells (8 x 16 dots) differ in any dot from
// PICTURE.png (--display=none --screen). For the tests of the window frontend, and of the
// terminal's pictures: TOLERANCE (0 unless given) is how far each of a dot's red, green and
// blue may be off, as sixels give colours in whole percents.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pc98/png.h"

namespace {

constexpr int kWidth = 640, kHeight = 400;

uint32_t bigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    if (at + 4 > bytes.size()) throw std::runtime_error("the screen dump is cut short");
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The 0x00RRGGBB of one channel mask's bits.
uint32_t channel(uint32_t pixel, uint32_t mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    return (pixel & mask) >> shift & 0xFF;
}

// The window's dots from a 32-bit TrueColor screen dump.
std::vector<uint32_t> windowDots(const std::string& path, int x0, int y0, int scale) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> d{std::istreambuf_iterator<char>(in), {}};
    if (d.size() < 100) throw std::runtime_error(path + ": not a screen dump");
    const uint32_t headerSize = bigEndian(d, 0), width = bigEndian(d, 16),
                   height = bigEndian(d, 20), byteOrder = bigEndian(d, 28),
                   bitsPerPixel = bigEndian(d, 44), bytesPerLine = bigEndian(d, 48),
                   red = bigEndian(d, 56), green = bigEndian(d, 60), blue = bigEndian(d, 64),
                   colours = bigEndian(d, 76);
    if (bitsPerPixel != 32) throw std::runtime_error(path + ": not 32 bits a pixel");
    if (x0 < 0 || y0 < 0 || uint32_t(x0 + kWidth * scale) > width ||
        uint32_t(y0 + kHeight * scale) > height)
        throw std::runtime_error("the window is not wholly on the screen");
    const size_t pixels = headerSize + size_t(colours) * 12;
    std::vector<uint32_t> dots(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const size_t at =
                pixels + size_t(y0 + y * scale) * bytesPerLine + size_t(x0 + x * scale) * 4;
            if (at + 4 > d.size()) throw std::runtime_error(path + ": cut short");
            const uint32_t p = byteOrder
                                   ? bigEndian(d, at)
                                   : uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 |
                                         uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
            dots[y * kWidth + x] =
                channel(p, red) << 16 | channel(p, green) << 8 | channel(p, blue);
        }
    }
    return dots;
}

std::vector<uint32_t> pictureDots(const std::string& path) {
    pc98::PngPixels picture = pc98::readPng(path);
    if (picture.width != kWidth || picture.height != kHeight)
        throw std::runtime_error(path + ": not 640 x 400");
    return std::move(picture.pixels);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::cerr << "usage: zuvel-windowshot SCREEN.xwd X Y SCALE PICTURE.png [TOLERANCE]\n";
        return 2;
    }
    try {
        const std::vector<uint32_t> window =
            windowDots(argv[1], std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]));
        const std::vector<uint32_t> picture = pictureDots(argv[5]);
        const int tolerance = argc == 7 ? std::stoi(argv[6]) : 0;
        auto near = [tolerance](uint32_t a, uint32_t b) {
            for (int shift : {16, 8, 0})
                if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > tolerance)
                    return false;
            return true;
        };
        int cells = 0;
        for (int cell = 0; cell < 2000; ++cell) {
            const int x0 = cell % 80 * 8, y0 = cell / 80 * 16;
            bool differs = false;
            for (int y = y0; y < y0 + 16 && !differs; ++y)
                for (int x = x0; x < x0 + 8 && !differs; ++x)
                    differs = !near(window[y * kWidth + x], picture[y * kWidth + x]);
            cells += differs;
        }
        std::cout << cells << "\n";
    } catch (const std::exception& e) {
        std::cerr << "zuvel-windowshot: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
