// Graphic texts kept while their dots stand: each is known by a checksum of the plane bytes
// it covers (all four planes, as they make the colours shown; only the rows its glyphs have
// dots in, so a line drawn along a label's blank top row leaves it), taken as it is drawn
// and compared when a display asks; a clear, a restore or anything drawn over it ends it.
#include "pc98/graphictexts.h"

#include <algorithm>
#include <bit>

#include "pc98/dos.h"
#include "pc98/memory.h"

namespace pc98 {

namespace {

constexpr int kRowBytes = 80, kRows = 400;

}  // namespace

uint64_t GraphicTexts::checksum(Memory& memory, const Kept& kept) {
    uint64_t sum = 0xCBF29CE484222325ull;  // FNV-1a
    for (int p = 0; p < 4; ++p) {
        const uint8_t* plane = memory.plane(kept.page, p);
        for (int y = kept.text.top; y <= kept.text.bottom; ++y)
            for (int b = kept.firstByte; b <= kept.lastByte; ++b)
                sum = (sum ^ plane[y * kRowBytes + b]) * 0x100000001B3ull;
    }
    return sum;
}

void GraphicTexts::drawn(Memory& memory, int page, uint16_t offset, int singleWidth,
                         uint16_t litRows, int colour, std::string_view text) {
    if (litRows == 0) return;  // blanks: nothing to see
    Kept kept;
    kept.page = page;
    const int y = offset / kRowBytes;
    kept.text.top = y + std::countr_zero(litRows);
    kept.text.bottom = std::min(kRows - 1, y + 15 - std::countl_zero(litRows));
    kept.text.colour = colour & 7;
    int x = offset % kRowBytes * 8;
    for (size_t i = 0; i < text.size();) {
        const bool single = !isLeadByte(uint8_t(text[i]));
        if (!single && i + 1 >= text.size()) break;  // a lead byte at the end is not drawn
        const size_t length = single ? 1 : 2;
        const int width = single ? singleWidth : 2 * singleWidth;
        kept.text.chars.push_back({std::string(text.substr(i, length)), x, width});
        x += width;
        i += length;
    }
    kept.firstByte = offset % kRowBytes;
    kept.lastByte = std::min(kRowBytes, (x + 7) / 8) - 1;
    if (kept.text.top > kept.text.bottom || kept.text.chars.empty()) return;  // below the screen
    kept.sum = checksum(memory, kept);
    std::erase_if(kept_, [&](const Kept& k) {
        return k.page == page && k.firstByte <= kept.lastByte && kept.firstByte <= k.lastByte &&
               k.text.top <= kept.text.bottom && kept.text.top <= k.text.bottom;
    });
    if (kept_.size() >= kKept) kept_.erase(kept_.begin());
    kept_.push_back(std::move(kept));
}

std::vector<GraphicText> GraphicTexts::standing(Memory& memory, int page) {
    std::erase_if(kept_, [&](const Kept& k) { return checksum(memory, k) != k.sum; });
    std::vector<GraphicText> texts;
    for (const Kept& k : kept_)
        if (k.page == page) texts.push_back(k.text);
    return texts;
}

}  // namespace pc98
