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

// What is written reads back as the same 640 x 400 RGB dots.
TEST(Png, WritesThePictureAsRgb) {
    pc98::Picture picture;
    for (int n = 0; n < int(picture.pixels.size()); ++n)
        picture.pixels[n] = uint32_t(n * 2654435761u) & 0xFFFFFF;
    auto path = tempPath("round.png");
    pc98::writePng(path, picture);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 400u);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
    std::filesystem::remove(path);
    for (int n : {0, 1, 639, 640, 12345, 255999}) {
        uint32_t p = picture.pixels[n];
        EXPECT_EQ(rgb[3 * n], uint8_t(p >> 16)) << n;
        EXPECT_EQ(rgb[3 * n + 1], uint8_t(p >> 8)) << n;
        EXPECT_EQ(rgb[3 * n + 2], uint8_t(p)) << n;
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
