// PNG output through libpng's simplified writer.
#include "pc98/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace pc98 {

namespace {

// The pixels as libpng's 8-bit RGB image; throws `fail` unless there are width x height.
template <class Fail>
std::vector<uint8_t> rgbBytes(int width, int height, const std::vector<uint32_t>& pixels,
                              Fail fail) {
    // The signs are tested first, because a negative size would turn into a huge one as size_t.
    // Each caller passes its own `fail`, so the exception carries that caller's wording.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        throw fail("the picture is not width x height pixels");
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t n = 0; n < pixels.size(); ++n) {
        // A pixel holds red in bits 16..23, green in 8..15 and blue in 0..7; the top byte is
        // dropped. 00FF8000h becomes FFh, 80h, 00h.
        uint32_t p = pixels[n];
        rgb[3 * n] = uint8_t(p >> 16);
        rgb[3 * n + 1] = uint8_t(p >> 8);
        rgb[3 * n + 2] = uint8_t(p);
    }
    return rgb;
}

png_image imageOf(int width, int height) {
    // libpng needs the structure zeroed before use: its opaque pointer must start null, and the
    // empty message lets the callers tell whether libpng left a text.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    return image;
}

}  // namespace

void writePng(const std::filesystem::path& path, const Picture& picture) {
    writePng(path, Picture::kWidth, Picture::kHeight, picture.pixels);
}

void writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint32_t>& pixels) {
    auto fail = [&path](const std::string& reason) {
        return std::runtime_error("cannot write " + path.string() + ": " + reason);
    };
    // Done before the file is opened, so a picture of the wrong size does not truncate an existing
    // file.
    const std::vector<uint8_t> rgb = rgbBytes(width, height, pixels, fail);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw fail(std::strerror(errno));

    png_image image = imageOf(width, height);
    std::string reason;
    // The row stride of 0 means rows packed without padding, as rgbBytes lays them out.
    if (png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) == 0)
        reason = image.message[0] != 0 ? image.message : "the PNG encoder failed";
    png_image_free(&image);
    // Buffered bytes may fail to reach the disk only here or at the close. Both calls run even
    // after an encoder error, so the file is always closed, and the first reason found is the one
    // kept.
    if (std::fflush(file) != 0 && reason.empty()) reason = std::strerror(errno);
    if (std::fclose(file) != 0 && reason.empty()) reason = std::strerror(errno);
    if (!reason.empty()) throw fail(reason);
}

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint32_t>& pixels) {
    auto fail = [](const std::string& reason) {
        return std::runtime_error("cannot encode a PNG: " + reason);
    };
    const std::vector<uint8_t> rgb = rgbBytes(width, height, pixels, fail);
    png_image image = imageOf(width, height);
    png_alloc_size_t size = 0;
    std::vector<uint8_t> bytes;
    // A first pass that only counts the bytes, so that the buffer can be sized for the second.
    // This is a macro that takes `image` and `size` themselves, not their addresses.
    if (png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
        bytes.resize(size);
        // `size` goes in as the buffer's capacity and comes back as the bytes written; 0 marks a
        // failure for the check below.
        if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
            size = 0;
    }
    const std::string reason = image.message[0] != 0 ? image.message : "the PNG encoder failed";
    png_image_free(&image);
    if (size == 0) throw fail(reason);
    bytes.resize(size);
    return bytes;
}

}  // namespace pc98
