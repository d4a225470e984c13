// The font ROM from the Shinonome bitmap fonts through FreeType.
#include <ft2build.h>
#include <zlib.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "pc98/fontrom.h"

namespace pc98::fontrom {

namespace {

constexpr const char* kKanjiFont = "/usr/share/fonts/X11/misc/shnmk16.pcf.gz";  // JIS X 0208
constexpr const char* kAnkFont = "/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz";  // JIS X 0201

// One bitmap font opened through FreeType with its native (JIS) charmap selected.
class FontFile {
  public:
    // The compressed font is unpacked into memory in one go: FreeType reading the gzip stream
    // itself takes several times as long, which every start-up would pay.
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

void warnMissingFont(const char* path) {
    static std::once_flag once;
    std::call_once(once, [path] {
        std::fprintf(stderr, "zuvel: font ROM %s cannot be read; characters show as boxes\n", path);
    });
}

// The kanji font ROM, rendered a JIS row at a time on first use of the row: a start-up that
// shows a few characters does not pay for all 8836.
class KanjiTable {
  public:
    const Glyph& at(int row, int cell) {
        std::call_once(rowDone_[row], [this, row] { renderRow(row); });
        return table_[row * kJisCount + cell];
    }

  private:
    void renderRow(int row) {
        std::call_once(opened_, [this] {
            font_ = std::make_unique<FontFile>(kKanjiFont);
            if (!font_->ok()) warnMissingFont(kKanjiFont);
        });
        if (!font_->ok()) return;
        for (int cell = 0; cell < kJisCount; ++cell) {
            uint32_t jis = uint32_t((kJisFirst + row) << 8 | (kJisFirst + cell));
            Glyph g;
            if (font_->render(jis, g)) table_[row * kJisCount + cell] = g;
        }
    }

    std::vector<Glyph> table_ =
        std::vector<Glyph>(kJisCount * kJisCount, CharacterGenerator::box(false));
    std::array<std::once_flag, kJisCount> rowDone_;  // one flag a JIS row
    std::once_flag opened_;
    std::unique_ptr<FontFile> font_;  // open while the process runs
};

}  // namespace

const Glyph& kanji(int row, int cell) {
    static KanjiTable table;
    return table.at(row, cell);
}

const std::array<Glyph, 256>& ank() {
    static std::array<Glyph, 256> table;
    static std::once_flag once;
    std::call_once(once, [] {
        table.fill(CharacterGenerator::box(true));
        table[0] = Glyph{};  // ANK 00h is the machine's blank
        FontFile font(kAnkFont);
        if (!font.ok()) return warnMissingFont(kAnkFont);
        for (int c = 1; c < 256; ++c) {
            Glyph g;
            if (font.render(uint32_t(c), g)) table[c] = g;
        }
    });
    return table;
}

}  // namespace pc98::fontrom
