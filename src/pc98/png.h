// Screen pictures as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "pc98/composer.h"

namespace pc98 {

// Writes `picture` to `path` as an 8-bit RGB PNG, replacing the file. Throws
// std::runtime_error naming the path and the reason when it cannot be written.
void writePng(const std::filesystem::path& path, const Picture& picture);

// The same for a picture of any size: `pixels` holds width x height 0x00RRGGBB values, row
// by row from the top.
void writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint32_t>& pixels);

// The same picture as the bytes of a PNG file, in memory. Throws std::runtime_error when
// the pixels are not width x height.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint32_t>& pixels);

// A PNG file's pixels, whatever its format (palette, grey, RGB; alpha dropped over black).
struct PngPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // width x height 0x00RRGGBB values, row by row from the top
};
// Reads the PNG at `path`. Throws std::runtime_error naming the path and the reason when it
// cannot be read.
PngPixels readPng(const std::filesystem::path& path);

}  // namespace pc98
