#include "pc98/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("zuvel-png-" + std::to_string(std::random_device{}()) + "-" + name);
}

// The RGB bytes of a PNG file, which is then removed; empty when it cannot be read.
std::vector<uint8_t> readBack(const std::filesystem::path& path, uint32_t& width,
                              uint32_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgb;
    if (png_image_begin_read_from_file(&image, path.c_str()) != 0) {
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) rgb.clear();
    }
    width = image.width;
    height = image.height;
    png_image_free(&image);
    std::filesystem::remove(path);
    return rgb;
}

// What is written reads back as the same 640 x 400 RGB dots.
TEST(Png, WritesThePictureAsRgb) {
    pc98::Picture picture;
    for (int n = 0; n < int(picture.pixels.size()); ++n)
        picture.pixels[n] = uint32_t(n * 2654435761u) & 0xFFFFFF;
    auto path = tempPath("round.png");
    pc98::writePng(path, picture);
    uint32_t width = 0, height = 0;
    const std::vector<uint8_t> rgb = readBack(path, width, height);
    ASSERT_EQ(rgb.size(), picture.pixels.size() * 3);
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 400u);
    for (int n : {0, 1, 639, 640, 12345, 255999}) {
        uint32_t p = picture.pixels[n];
        EXPECT_EQ(rgb[3 * n], uint8_t(p >> 16)) << n;
        EXPECT_EQ(rgb[3 * n + 1], uint8_t(p >> 8)) << n;
        EXPECT_EQ(rgb[3 * n + 2], uint8_t(p)) << n;
    }
}

// Pictures of few colours (every screen) are written through a palette, others as RGB; both
// read back dot for dot, also at the edge of the palette's 256 entries, and readPng gives
// the same pixels from either.
TEST(Png, FewAndManyColoursReadBackTheSame) {
    for (uint32_t colours : {2u, 16u, 256u, 257u}) {
        SCOPED_TRACE(colours);
        std::vector<uint32_t> pixels(64 * 32);
        for (size_t n = 0; n < pixels.size(); ++n)
            pixels[n] = (uint32_t(n / 3 % colours) * 0x9E3779u) & 0xFFFFFF;
        auto path = tempPath("colours.png");
        pc98::writePng(path, 64, 32, pixels);
        const pc98::PngPixels read = pc98::readPng(path);
        EXPECT_EQ(read.width, 64);
        EXPECT_EQ(read.height, 32);
        EXPECT_EQ(read.pixels, pixels);
        uint32_t width = 0, height = 0;
        const std::vector<uint8_t> rgb = readBack(path, width, height);
        ASSERT_EQ(rgb.size(), pixels.size() * 3);
        for (size_t n = 0; n < pixels.size(); ++n) {
            const uint32_t back = uint32_t(rgb[3 * n]) << 16 | rgb[3 * n + 1] << 8 | rgb[3 * n + 2];
            ASSERT_EQ(back, pixels[n]) << n;
        }
    }
}

TEST(Png, UnwritablePathIsAClearError) {
    auto path = tempPath("missing") / "folder" / "out.png";
    try {
        pc98::writePng(path, pc98::Picture{});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find(path.string()), std::string::npos) << what;
        EXPECT_NE(what.find("No such file"), std::string::npos) << what;
    }
}

}  // namespace
