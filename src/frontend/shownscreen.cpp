// The shown screen's bytes.
#include "frontend/shownscreen.h"

#include <array>
#include <cstring>

#include "pc98/cg.h"

namespace frontend {

namespace {

constexpr size_t kGlyphBytes = sizeof(pc98::CharacterGenerator::Glyph);
constexpr size_t kUserGlyphs = 95 + 94;  // 7620h..767Eh, 7721h..777Eh

// Compares `size` bytes at `data` with those kept at `at`, and keeps them; true when they
// differed. Compared in place, so that an unchanged screen costs no copy.
bool keep(std::vector<uint8_t>& kept, size_t& at, const void* data, size_t size) {
    // The buffer grows during the first pass only, since later passes ask for the same sizes in
    // the same order. `at` walks along it and must move on even for a block that hasn't changed.
    if (kept.size() < at + size) kept.resize(at + size, 0);
    const bool differs = std::memcmp(&kept[at], data, size) != 0;
    if (differs) std::memcpy(&kept[at], data, size);
    at += size;
    return differs;
}

bool keepText(pc98::Machine& machine, std::vector<uint8_t>& kept) {
    size_t at = 0;
    bool differs = keep(kept, at, machine.memory().textCodes(), pc98::Machine::kTextBytes);
    // The call stands to the left of || so that it runs whatever came before. Skipped, it would
    // leave its bytes stale and `at` too low for the blocks that follow.
    differs =
        keep(kept, at, machine.memory().textAttributes(), pc98::Machine::kTextBytes) || differs;
    const uint8_t vline = machine.display().io.mode68VerticalLine;
    differs = keep(kept, at, &vline, 1) || differs;
    const pc98::CharacterGenerator& cg = machine.display().cg();
    // The program can redraw a user glyph without touching the text codes, so the glyphs are
    // compared too. Rows 56h and 57h are the first JIS byte less 20h.
    std::array<pc98::CharacterGenerator::Glyph, kUserGlyphs> user;
    size_t n = 0;
    for (int row : {0x56, 0x57})
        for (int cell = row == 0x56 ? 0x20 : 0x21; cell <= 0x7E; ++cell)
            user[n++] = cg.glyph(uint16_t(row << 8 | cell));
    return keep(kept, at, user.data(), kUserGlyphs * kGlyphBytes) || differs;
}

bool keepGraphics(pc98::Machine& machine, std::vector<uint8_t>& kept) {
    size_t at = 0;
    bool differs = false;
    for (int p = 0; p < 4; ++p)
        differs = keep(kept, at, machine.memory().plane(machine.display().io.displayPage, p),
                       pc98::Machine::kShownPlaneBytes) ||
                  differs;
    std::array<uint16_t, 16> palette;
    for (int entry = 0; entry < 16; ++entry) palette[entry] = machine.display().paletteRgb(entry);
    differs = keep(kept, at, palette.data(), sizeof palette) || differs;
    const uint8_t on = machine.display().io.graphicsOn;
    return keep(kept, at, &on, 1) || differs;
}

}  // namespace

// Both halves are taken before either result is looked at, so neither keeps old bytes. A change in
// the text alone sets graphicsChanged_ to false, while an update that finds nothing leaves it as
// it was.
bool ShownScreen::update(pc98::Machine& machine) {
    const bool textChanged = keepText(machine, text_);
    const bool graphicsChanged = keepGraphics(machine, graphics_);
    if (!textChanged && !graphicsChanged) return false;
    graphicsChanged_ = graphicsChanged;
    return true;
}

bool ShownScreen::blinks() const {
    // Attributes follow the codes in text_, two bytes a cell, with the blink bit 02h in the first.
    // The size test makes this false before the first update.
    for (size_t i = 0;
         i < pc98::Machine::kTextCells && pc98::Machine::kTextBytes + 2 * i < text_.size(); ++i)
        if (text_[pc98::Machine::kTextBytes + 2 * i] & 0x02) return true;
    return false;
}

}  // namespace frontend
