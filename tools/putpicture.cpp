// zuvel-putpicture: puts a new picture in place of an old one unless both show the same.
//
//   zuvel-putpicture NEW.png OLD.png
//
// OLD becomes a copy of NEW's bytes, unless OLD is a PNG of the same size and pixels (its
// format, palette or RGB, and its compression aside): a picture made again from the same
// screen then leaves the file, and the tree it is kept in, as it was. Says which on stdout.
// Exit status: 0 kept or written, 1 NEW unreadable or OLD not written, 2 usage.
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "pc98/png.h"

namespace {

// Whether the PNG at `path` shows `picture`; false when it is missing or no PNG.
bool Shows(const std::filesystem::path& path, const pc98::PngPixels& picture) {
    if (!std::filesystem::exists(path)) return false;
    try {
        const pc98::PngPixels old = pc98::readPng(path);
        return old.width == picture.width && old.height == picture.height &&
               old.pixels == picture.pixels;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zuvel-putpicture NEW.png OLD.png\n";
        return 2;
    }
    const std::filesystem::path fresh = argv[1], old = argv[2];
    try {
        if (Shows(old, pc98::readPng(fresh))) {
            std::cout << old.string() << ": the same pixels, kept\n";
            return 0;
        }
        std::filesystem::copy_file(fresh, old, std::filesystem::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
        std::cerr << "zuvel-putpicture: " << e.what() << "\n";
        return 1;
    }
    std::cout << old.string() << ": written\n";
    return 0;
}
