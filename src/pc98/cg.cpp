// The character generator: the font ROM mapped from the character image (pc98/cgimage.h), and
// the RAM of the user-definable codes.
#include "pc98/cg.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "pc98/cgimage.h"
#include "pc98/hostfiles.h"

namespace pc98 {

namespace {

using Glyph = CharacterGenerator::Glyph;
namespace img = cgimage;
using img::kJisCount;
using img::kJisFirst;

static_assert(std::endian::native == std::endian::little && sizeof(Glyph) == img::kGlyphBytes,
              "the image's glyphs are read in place");

constexpr Glyph kFullBox = img::emptyBox(16), kHalfBox = img::emptyBox(8), kBlank{};

// The character image beside the executable in the build folder, in share/zuvel/ beside bin/
// where it is installed.
std::string imagePath() {
    return fileBesideExecutable(img::kFileName, "../share/zuvel").string();
}

// The font ROM: the character image mapped read-only for the rest of the process on the first
// glyph asked for; its pages are read as their glyphs are first shown. Without a usable image
// one line goes to stderr and every glyph is a box.
class FontRom {
  public:
    static const FontRom& get() {
        static const FontRom rom;
        return rom;
    }

    const Glyph& ank(uint8_t c) const {
        if (ank_ != nullptr) return ank_[c];
        return c == 0 ? kBlank : kHalfBox;  // ANK 00h is the machine's blank
    }
    // JIS row and cell, each 0..93 from 21h.
    const Glyph& kanji(int row, int cell) const {
        if (rowMap_ == nullptr || rowMap_[row] == 0) return kFullBox;
        return blocks_[(rowMap_[row] - 1) * kJisCount + cell];
    }

  private:
    FontRom() {
        const std::string path = imagePath();
        const char* problem = map(path);
        if (problem != nullptr)
            std::fprintf(stderr, "zuvel: character image %s %s; characters show as boxes\n",
                         path.c_str(), problem);
    }

    // Maps the image and points into it; what is wrong with it, or nullptr.
    const char* map(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return "cannot be read";
        struct stat st {};
        const bool sized = ::fstat(fd, &st) == 0 && size_t(st.st_size) >= img::kBlocksAt;
        void* at =
            sized ? ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        ::close(fd);
        if (at == MAP_FAILED) return "cannot be read";
        const auto* bytes = static_cast<const uint8_t*>(at);
        const size_t blocks = bytes[img::kBlockCountAt];
        bool fits = std::memcmp(bytes, img::kMagic, sizeof img::kMagic) == 0 &&
                    size_t(st.st_size) == img::kBlocksAt + blocks * img::kBlockBytes;
        for (int row = 0; fits && row < kJisCount; ++row)
            fits = bytes[img::kRowMapAt + row] <= blocks;
        if (!fits) {
            ::munmap(at, size_t(st.st_size));
            return "is not one this program made";
        }
        const uint8_t missing = bytes[img::kFlagsAt];
        if ((missing & img::kAnkFontMissing) == 0)
            ank_ = reinterpret_cast<const Glyph*>(bytes + img::kAnkAt);
        if ((missing & img::kKanjiFontMissing) == 0) {
            rowMap_ = bytes + img::kRowMapAt;
            blocks_ = reinterpret_cast<const Glyph*>(bytes + img::kBlocksAt);
        }
        return missing != 0 ? "was made without the Shinonome fonts (xfonts-shinonome)" : nullptr;
    }

    const Glyph* ank_ = nullptr;       // 256 ANK glyphs; nullptr: none usable
    const uint8_t* rowMap_ = nullptr;  // kanji block of each JIS row, 1-based, 0 none
    const Glyph* blocks_ = nullptr;    // the kanji blocks, kJisCount glyphs each
};

}  // namespace

CharacterGenerator::CharacterGenerator() = default;

int CharacterGenerator::userIndex(uint16_t jis) {
    if (jis >= 0x7620 && jis <= 0x767E) return jis - 0x7620;
    if (jis >= 0x7721 && jis <= 0x777E) return 95 + (jis - 0x7721);
    return -1;
}

const CharacterGenerator::Glyph& CharacterGenerator::glyph(uint16_t code) const {
    int high = (code >> 8) & 0x7F, low = code & 0xFF;
    switch (high) {
        case 0x00:
        case 0x09:
            return ank(uint8_t(low));
        case 0x0A:
            return ank(uint8_t((low & 0x7F) + 0x80));
        case 0x0B:
            return kHalfBox;
        default:
            break;
    }
    uint16_t jis = uint16_t((high + 0x20) << 8 | low);
    if (int u = userIndex(jis); u >= 0) return user_[u];
    int row = high + 0x20 - kJisFirst, cell = low - kJisFirst;
    if (row < 0 || row >= kJisCount || cell < 0 || cell >= kJisCount) return kFullBox;
    return FontRom::get().kanji(row, cell);
}

const CharacterGenerator::Glyph& CharacterGenerator::box(bool halfWidth) {
    return halfWidth ? kHalfBox : kFullBox;
}

bool CharacterGenerator::isHalfWidth(uint16_t code) const {
    int high = (code >> 8) & 0x7F;
    return high == 0 || (high >= 0x09 && high <= 0x0B);
}

const CharacterGenerator::Glyph& CharacterGenerator::ank(uint8_t c) const {
    return FontRom::get().ank(c);
}

bool CharacterGenerator::isUserCode(uint16_t jis) const {
    return userIndex(jis) >= 0;
}

void CharacterGenerator::define(uint16_t jis, const Glyph& g) {
    if (int u = userIndex(jis); u >= 0) user_[u] = g;
}

}  // namespace pc98
