// zuvel-cgrender: renders the font ROM's patterns from the Shinonome fonts through FreeType into
// the character image (pc98/cgimage.h). Runs on the host at build time:
//   zuvel-cgrender OUT KANJI_FONT ANK_FONT
// A font that cannot be read is said on stderr and flagged in the image, whose glyphs of that
// font are then empty boxes; the build goes on and the program says it once at run time.
#include <ft2build.h>
#include <zlib.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc98/cgimage.h"

namespace {

namespace img = pc98::cgimage;
using img::Glyph;

// One bitmap font opened through FreeType with its native (JIS) charmap selected.
class FontFile {
  public:
    // The compressed font is unpacked into memory in one go: FreeType reading the gzip stream
    // itself seeks back and forth through it, several times as slow.
    explicit FontFile(const char* path) {
        if (!readWhole(path) || FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Memory_Face(library_, bytes_.data(), FT_Long(bytes_.size()), 0, &face_) != 0 ||
            face_->num_charmaps < 1)
            return;
        FT_Set_Charmap(face_, face_->charmaps[0]);
        if (face_->num_fixed_sizes > 0) FT_Select_Size(face_, 0);
        ascent_ = int(face_->size->metrics.ascender >> 6);
        ok_ = true;
    }
    ~FontFile() {
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    bool ok() const { return ok_; }

    // Renders the character with this font code into `g` (top left of the 16 x 16 cell);
    // false when the font has no such character.
    bool render(uint32_t code, Glyph& g) const {
        FT_UInt index = FT_Get_Char_Index(face_, code);
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return false;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        g = {};
        int top = ascent_ - slot->bitmap_top;
        for (int r = 0; r < int(bitmap.rows); ++r) {
            int y = top + r;
            if (y < 0 || y >= 16) continue;
            const uint8_t* line = bitmap.buffer + r * bitmap.pitch;
            for (int c = 0; c < int(bitmap.width); ++c) {
                int x = slot->bitmap_left + c;
                bool lit = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                               ? (line[c / 8] & (0x80 >> (c % 8)))
                               : line[c] >= 128;
                if (lit && x >= 0 && x < 16) g[y] |= uint16_t(0x8000 >> x);
            }
        }
        return true;
    }

  private:
    bool readWhole(const char* path) {
        gzFile file = gzopen(path, "rb");
        if (file == nullptr) return false;
        size_t used = 0;
        int n = 0;
        do {
            if (bytes_.size() - used < 65536) bytes_.resize(bytes_.size() + (1 << 20));
            n = gzread(file, bytes_.data() + used, 65536);
            if (n > 0) used += size_t(n);
        } while (n > 0);
        const bool ok = gzclose(file) == Z_OK && n == 0 && used > 0;
        bytes_.resize(used);
        return ok;
    }

    std::vector<FT_Byte> bytes_;  // the whole font file, unpacked; FreeType reads it in place
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int ascent_ = 0;  // dots from the cell's top to the baseline
    bool ok_ = false;
};

void put(std::string& image, const Glyph& g) {
    for (uint16_t row : g) {
        image.push_back(char(row & 0xFF));
        image.push_back(char(row >> 8));
    }
}

// Whether the font was read; if not, says so on stderr and sets its bit in `missing`.
bool usable(const FontFile& font, const char* path, uint8_t flag, uint8_t& missing) {
    if (font.ok()) return true;
    std::fprintf(stderr, "zuvel-cgrender: font %s cannot be read; its characters are boxes\n",
                 path);
    missing |= flag;
    return false;
}

// The whole image, its Missing flags set for the fonts that could not be read.
std::string render(const char* kanjiPath, const char* ankPath) {
    uint8_t missing = 0;
    std::string ank;
    {
        FontFile font(ankPath);
        const bool ok = usable(font, ankPath, img::kAnkFontMissing, missing);
        put(ank, Glyph{});  // ANK 00h is the machine's blank
        for (int c = 1; c < 256; ++c) {
            Glyph g = img::emptyBox(8);
            if (ok) font.render(uint32_t(c), g);
            put(ank, g);
        }
    }
    std::string rowMap(img::kJisCount, '\0'), blocks;
    {
        FontFile font(kanjiPath);
        const bool ok = usable(font, kanjiPath, img::kKanjiFontMissing, missing);
        int count = 0;
        for (int row = 0; ok && row < img::kJisCount; ++row) {
            std::string block;
            bool any = false;
            for (int cell = 0; cell < img::kJisCount; ++cell) {
                Glyph g;
                uint32_t jis = uint32_t((img::kJisFirst + row) << 8 | (img::kJisFirst + cell));
                if (font.render(jis, g)) {
                    any = true;
                } else {
                    g = img::emptyBox(16);
                }
                put(block, g);
            }
            if (!any) continue;
            rowMap[row] = char(++count);
            blocks += block;
        }
    }
    std::string image(img::kMagic, sizeof img::kMagic);
    image.push_back(char(missing));
    image.push_back(char(blocks.size() / img::kBlockBytes));
    return image + rowMap + ank + blocks;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zuvel-cgrender OUT KANJI_FONT ANK_FONT\n");
        return 2;
    }
    const std::string image = render(argv[2], argv[3]);
    const std::string temporary = std::string(argv[1]) + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool ok = out != nullptr && std::fwrite(image.data(), 1, image.size(), out) == image.size();
    if (out != nullptr) ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "zuvel-cgrender: cannot write %s: %s\n", argv[1],
                     std::strerror(errno));
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
