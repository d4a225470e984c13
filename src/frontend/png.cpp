// PNG output through libpng's simplified writer, loaded the first time a picture is written
// or read: a report or a start that writes none (the most) then starts without libpng and
// the zlib it pulls in.
#include "frontend/png.h"

#include <dlfcn.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace frontend {

namespace {

// The parts of libpng used here, from the library the build's header names (libpng16.so.16).
struct Libpng {
    decltype(&png_image_write_to_stdio) writeToStdio;
    decltype(&png_image_write_to_memory) writeToMemory;
    decltype(&png_image_begin_read_from_file) beginReadFromFile;
    decltype(&png_image_finish_read) finishRead;
    decltype(&png_image_free) free;
};

// The library, loaded once for the process, or the loader's reason it cannot be.
const std::pair<Libpng, std::string>& loadedLibpng() {
    static const std::pair<Libpng, std::string> loaded = []() -> std::pair<Libpng, std::string> {
        const std::string name = "libpng" + std::to_string(PNG_LIBPNG_VER_DLLNUM) + ".so." +
                                 std::to_string(PNG_LIBPNG_VER_SONUM);
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto find = [handle](auto& entry, const char* symbol) {
            entry = handle ? reinterpret_cast<std::remove_reference_t<decltype(entry)>>(
                                 dlsym(handle, symbol))
                           : nullptr;
            return entry != nullptr;
        };
        Libpng lib{};
        if (find(lib.writeToStdio, "png_image_write_to_stdio") &&
            find(lib.writeToMemory, "png_image_write_to_memory") &&
            find(lib.beginReadFromFile, "png_image_begin_read_from_file") &&
            find(lib.finishRead, "png_image_finish_read") && find(lib.free, "png_image_free"))
            return {lib, ""};
        const char* why = dlerror();
        return {lib, why ? why : name + " lacks the simplified API"};
    }();
    return loaded;
}

// The library; throws `fail`'s error with the reason when it cannot be loaded.
template <class Fail>
const Libpng& libpng(Fail fail) {
    const auto& [lib, why] = loadedLibpng();
    if (!why.empty()) throw fail(why);
    return lib;
}

// A picture ready for libpng's simplified writer.
struct Prepared {
    png_image image{};
    std::vector<uint8_t> colours;  // the colour map, RGB a colour; empty: not mapped
    std::vector<uint8_t> bytes;    // the pixels as colour indices, or RGB
    const uint8_t* colourMap() const { return colours.empty() ? nullptr : colours.data(); }
};

template <class Fail>
Prepared prepare(int width, int height, const std::vector<uint32_t>& pixels, Fail fail) {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        throw fail("the picture is not width x height pixels");
    Prepared out;
    // A picture of at most 256 colours (every screen: the palette has 16) is written as
    // palette indices, a third of the bytes to compress; any other as RGB.
    std::vector<uint8_t>& colours = out.colours;
    std::vector<uint8_t>& bytes = out.bytes;
    bytes.resize(pixels.size());
    // The colours met so far, in the order of their indices, found by a look along them (a
    // screen has few); `recent` keeps the last colour met in each of 64 slots (a hash of
    // the colour) with its index + 1, so that a picture of short runs, dithered or random,
    // finds most colours without the look.
    std::vector<uint32_t> seen;
    std::array<std::pair<uint32_t, size_t>, 64> recent{};
    uint32_t last = 0;  // the colour of the pixel before, and its index: runs are the rule
    uint8_t lastIndex = 0;
    for (size_t n = 0; n < pixels.size() && seen.size() <= 256; ++n) {
        const uint32_t p = pixels[n];
        if (n == 0 || p != last) {
            auto& slot = recent[(p * 2654435761u) >> 26];
            const size_t index =
                slot.second > 0 && slot.first == p
                    ? slot.second - 1
                    : size_t(std::find(seen.begin(), seen.end(), p) - seen.begin());
            slot = {p, index + 1};
            if (index == seen.size()) {
                seen.push_back(p);
                if (seen.size() <= 256)
                    colours.insert(colours.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
            }
            last = p;
            lastIndex = uint8_t(index);
        }
        bytes[n] = lastIndex;
    }
    const bool mapped = seen.size() <= 256;
    if (!mapped) {
        colours.clear();
        bytes.resize(pixels.size() * 3);
        for (size_t n = 0; n < pixels.size(); ++n) {
            uint32_t p = pixels[n];
            bytes[3 * n] = uint8_t(p >> 16);
            bytes[3 * n + 1] = uint8_t(p >> 8);
            bytes[3 * n + 2] = uint8_t(p);
        }
    }
    png_image& image = out.image;
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = mapped ? PNG_FORMAT_RGB_COLORMAP : PNG_FORMAT_RGB;
    image.colormap_entries = mapped ? png_uint_32(colours.size() / 3) : 0;
    // Fast compression (no row filters, a low level): the pictures are written while the
    // user waits.
    image.flags = PNG_IMAGE_FLAG_FAST;
    return out;
}

std::string messageOf(const png_image& image) {
    return image.message[0] != 0 ? image.message : "the PNG encoder failed";
}

}  // namespace

void writePng(const std::filesystem::path& path, const pc98::Picture& picture) {
    writePng(path, pc98::Picture::kWidth, pc98::Picture::kHeight, picture.pixels);
}

void writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint32_t>& pixels) {
    auto fail = [&path](const std::string& reason) {
        return std::runtime_error("cannot write " + path.string() + ": " + reason);
    };
    Prepared png = prepare(width, height, pixels, fail);
    const Libpng& lib = libpng(fail);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw fail(std::strerror(errno));
    std::string reason;
    if (lib.writeToStdio(&png.image, file, 0, png.bytes.data(), 0, png.colourMap()) == 0)
        reason = messageOf(png.image);
    lib.free(&png.image);
    if (std::fflush(file) != 0 && reason.empty()) reason = std::strerror(errno);
    if (std::fclose(file) != 0 && reason.empty()) reason = std::strerror(errno);
    if (!reason.empty()) throw fail(reason);
}

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint32_t>& pixels) {
    auto fail = [](const std::string& reason) {
        return std::runtime_error("cannot encode a PNG: " + reason);
    };
    Prepared png = prepare(width, height, pixels, fail);
    const Libpng& lib = libpng(fail);
    png_alloc_size_t size = 0;
    std::vector<uint8_t> bytes;
    // Without a buffer the writer gives the size it needs.
    if (lib.writeToMemory(&png.image, nullptr, &size, 0, png.bytes.data(), 0, png.colourMap())) {
        bytes.resize(size);
        if (!lib.writeToMemory(&png.image, bytes.data(), &size, 0, png.bytes.data(), 0,
                               png.colourMap()))
            size = 0;
    }
    const std::string reason = messageOf(png.image);
    lib.free(&png.image);
    if (size == 0) throw fail(reason);
    bytes.resize(size);
    return bytes;
}

PngPixels readPng(const std::filesystem::path& path) {
    auto fail = [&path](const std::string& reason) {
        return std::runtime_error("cannot read " + path.string() + ": " + reason);
    };
    const Libpng& lib = libpng(fail);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (lib.beginReadFromFile(&image, path.c_str()) == 0) throw fail(messageOf(image));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (lib.finishRead(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        const std::runtime_error error = fail(messageOf(image));
        lib.free(&image);
        throw error;
    }
    PngPixels out{int(image.width), int(image.height), std::vector<uint32_t>(rgb.size() / 3)};
    for (size_t n = 0; n < out.pixels.size(); ++n)
        out.pixels[n] = uint32_t(rgb[3 * n]) << 16 | uint32_t(rgb[3 * n + 1]) << 8 | rgb[3 * n + 2];
    return out;
}

}  // namespace frontend
