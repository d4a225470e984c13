// Picture modes of the terminal: sixels, the kitty graphics protocol, iTerm2 images.
#include <algorithm>

#include "frontend/termscreen.h"
#include "pc98/png.h"

namespace frontend {

namespace {

// Draws the machine's screen on the terminal as an image. Each update composes the picture,
// compares it with the copy of what was sent last, and sends the changed parts scaled up by a
// whole factor. The protocol decides the parts: fixed numbered tiles for kitty, bands of cell rows
// for sixels and iTerm2, or the whole picture when the cell size is unknown. Every part goes out
// as a cursor move followed by the encoded image, because images are placed at the cursor. An
// empty copy means the terminal's contents are unknown, which forces a clear and a full redraw.
constexpr int kWidth = pc98::Picture::kWidth, kHeight = pc98::Picture::kHeight;
constexpr int kTileColumns = 8, kTileRows = 4;  // a kitty tile, in cells
// A multiple of four, so that no chunk splits a group of base64 digits; only the last chunk may be
// shorter.
constexpr size_t kKittyChunk = 4096;            // base64 bytes in one kitty command

std::string base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form a 24-bit number that is cut into four 6-bit digits. Bytes past the end
        // count as zero and their digits become '='. The single byte 0x4D gives 0x4D0000, digits
        // 19 and 16, and so "TQ==".
        const uint32_t n = uint32_t(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[n >> 18 & 63];
        out += kDigits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// One sixel character `bits`, `count` times (run-length coded from four on).
void sixelRun(std::string& out, int bits, int count) {
    // Six bits, the lowest being the top dot, map to the characters '?' (0) to '~' (63).
    const char c = char(63 + bits);
    // "!3~" is no shorter than "~~~", so coding a run pays from four on.
    if (count >= 4)
        out += "!" + std::to_string(count) + c;
    else
        out.append(size_t(count), c);
}

// A sixel image of `pixels` (width x height): one colour register for each colour in it,
// zero bits transparent (the image covers all its pixels anyway), no trailing blanks.
std::string sixels(const std::vector<uint32_t>& pixels, int width, int height) {
    std::vector<uint32_t> colours;
    // One byte for each pixel limits an image to 256 different colours.
    std::vector<uint8_t> index(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        auto at = std::find(colours.begin(), colours.end(), pixels[i]);
        // insert may move the vector's storage, so the iterator it returns is the one to use for
        // the index below.
        if (at == colours.end()) at = colours.insert(at, pixels[i]);
        index[i] = uint8_t(at - colours.begin());
    }
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    for (size_t c = 0; c < colours.size(); ++c) {
        auto percent = [&](int shift) {
            // Sixel colours are percentages. Adding 127 rounds to the nearest: 255 gives 100, and
            // 119 gives 12027 / 255 = 47.
            return std::to_string(((colours[c] >> shift & 255) * 100 + 127) / 255);
        };
        out += "#" + std::to_string(c) + ";2;" + percent(16) + ";" + percent(8) + ";" + percent(0);
    }
    std::vector<uint8_t> bits(static_cast<size_t>(width));
    // A sixel character covers six dot rows. A height of 16 takes three bands, the last with four
    // rows, whose lower bits stay zero.
    for (int y0 = 0; y0 < height; y0 += 6) {
        const int rows = std::min(6, height - y0);
        bool first = true;
        for (size_t c = 0; c < colours.size(); ++c) {
            std::fill(bits.begin(), bits.end(), 0);
            // The rightmost column with this colour. Output stops there, and -1 means that the
            // band lacks the colour, which then costs no bytes.
            int last = -1;
            for (int k = 0; k < rows; ++k) {
                const uint8_t* line = index.data() + size_t(y0 + k) * size_t(width);
                for (int x = 0; x < width; ++x)
                    if (line[x] == c) {
                        bits[size_t(x)] |= uint8_t(1 << k);
                        last = std::max(last, x);
                    }
            }
            if (last < 0) continue;
            // '$' returns to the left edge of the same band, so each further colour is laid over
            // those before it. The clear bits leave their dots alone.
            if (!first) out += '$';
            first = false;
            out += "#" + std::to_string(c);
            int run = 0;
            for (int x = 0; x <= last; ++x) {
                // A run ends where the bits change; the run still open after the last column is
                // written below the loop.
                if (x > 0 && bits[size_t(x)] != bits[size_t(x - 1)]) {
                    sixelRun(out, bits[size_t(x - 1)], run);
                    run = 0;
                }
                ++run;
            }
            sixelRun(out, bits[size_t(last)], run);
        }
        // No '-' follows the last band, since it would move the position below the image.
        if (y0 + 6 < height) out += '-';
    }
    return out + "\x1b\\";
}

std::string cursorTo(int column, int row) {
    // Columns and rows count from 0 here but from 1 in the terminal's sequence: (0, 0) becomes ESC
    // [1;1H.
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

PictureScreen::PictureScreen(TerminalGraphics protocol, TermGeometry geometry)
    : protocol_(protocol), geometry_(geometry) {
    if (geometry_.cellWidth > 0 && geometry_.cellHeight > 0) {
        // A kitty image leaves the cursor where it was; a sixel or iTerm2 image may move it
        // below itself, which on the last row would scroll the screen.
        const int rows = geometry_.rows - (protocol == TerminalGraphics::Kitty ? 0 : 1);
        // The largest whole factor at which the picture fits both ways, but at least 1 even if it
        // then overruns the terminal. For a picture of 640 x 400, 160 columns of 10 pixels allow
        // 1600 / 640 = 2, and 49 usable rows of 20 pixels allow 980 / 400 = 2.
        scale_ = std::max(1, std::min(geometry_.columns * geometry_.cellWidth / kWidth,
                                      rows * geometry_.cellHeight / kHeight));
    }
    // A known limit on image size can only lower the factor, again to no less than 1.
    if (geometry_.largestWidth > 0 && geometry_.largestHeight > 0)
        scale_ = std::max(1, std::min({scale_, geometry_.largestWidth / kWidth,
                                       geometry_.largestHeight / kHeight}));
}

void PictureScreen::forget() {
    shown_.clear();
}

std::string PictureScreen::leaving() const {
    // Deletes the kitty images and frees their data, without an answer. The other protocols need
    // nothing here. update sends this too before it clears the screen, so that old tiles don't
    // stay over it.
    return protocol_ == TerminalGraphics::Kitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
}

PictureScreen::Area PictureScreen::whole() const {
    return {0, 0, kWidth * scale_, kHeight * scale_, 0, 0};
}

// Whether any dot of the picture under scaled pixels [x0, x1) x [y0, y1) changed.
bool PictureScreen::changed(int x0, int y0, int x1, int y1) const {
    // The range is widened to whole dots. At scale 2, pixels 3 to 4 (x1 = 5) lie in dots 1 and 2:
    // dx0 = 1, dx1 = 3. shown_ must hold a full picture, so callers rule out an empty one first.
    const int dx0 = x0 / scale_, dx1 = (x1 + scale_ - 1) / scale_;
    for (int y = y0 / scale_; y < (y1 + scale_ - 1) / scale_; ++y) {
        const size_t row = size_t(y) * kWidth;
        if (!std::equal(picture_.pixels.begin() + long(row + size_t(dx0)),
                        picture_.pixels.begin() + long(row + size_t(dx1)),
                        shown_.begin() + long(row + size_t(dx0))))
            return true;
    }
    return false;
}

std::vector<PictureScreen::Area> PictureScreen::changedBands() const {
    // Needs a known cell size and a shown picture. Bands start on cell borders because the cursor
    // can only be placed on cells.
    const int cw = geometry_.cellWidth, ch = geometry_.cellHeight;
    const int width = kWidth * scale_, height = kHeight * scale_;
    std::vector<Area> bands;
    for (int row = 0; row * ch < height; ++row) {
        const int y0 = row * ch, y1 = std::min(height, y0 + ch);
        if (!changed(0, y0, width, y1)) continue;
        // The changed columns of this cell row: cells from the left and right in.
        int first = 0, last = (width + cw - 1) / cw - 1;
        while (!changed(first * cw, y0, std::min(width, (first + 1) * cw), y1)) ++first;
        while (!changed(last * cw, y0, std::min(width, (last + 1) * cw), y1)) --last;
        Area band{first * cw, y0,    std::min(width, (last + 1) * cw) - first * cw,
                  y1 - y0,    first, row};
        Area* above = bands.empty() ? nullptr : &bands.back();
        // Only the picture's bottom row can be lower than a full cell, and no row follows it, so
        // the division gives the exact number of rows in the band above.
        if (above && above->row + above->height / ch == row) {  // grows the band above
            // The joint right edge must be taken before above->x moves, as it is computed from the
            // old x. The grown band is the bounding box of both and may include unchanged cells.
            const int x1 = std::max(above->x + above->width, band.x + band.width);
            above->x = std::min(above->x, band.x);
            above->column = above->x / cw;
            above->width = x1 - above->x;
            above->height = y1 - above->y;
        } else {
            bands.push_back(band);
        }
    }
    return bands;
}

std::vector<PictureScreen::Area> PictureScreen::changedTiles() const {
    // The tiles lie on a fixed grid, so a tile keeps its place, and with it its image id, from one
    // update to the next. Those at the right and bottom edges are clipped to the picture.
    const int tw = kTileColumns * geometry_.cellWidth, th = kTileRows * geometry_.cellHeight;
    const int width = kWidth * scale_, height = kHeight * scale_;
    std::vector<Area> tiles;
    for (int y = 0; y < height; y += th)
        for (int x = 0; x < width; x += tw) {
            const int x1 = std::min(width, x + tw), y1 = std::min(height, y + th);
            // The empty test must come first: changed would read from shown_.
            if (shown_.empty() || changed(x, y, x1, y1))
                tiles.push_back(
                    {x, y, x1 - x, y1 - y, x / geometry_.cellWidth, y / geometry_.cellHeight});
        }
    return tiles;
}

std::vector<uint32_t> PictureScreen::pixels(const Area& area) const {
    // Scales by repeating dots: at scale 2, pixels 6 and 7 both show dot 3.
    std::vector<uint32_t> out(size_t(area.width) * size_t(area.height));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            out[size_t(y) * size_t(area.width) + size_t(x)] =
                picture_.at((area.x + x) / scale_, (area.y + y) / scale_);
    return out;
}

std::string PictureScreen::send(const Area& area, int tile) {
    const std::vector<uint32_t> dots = pixels(area);
    std::string out = cursorTo(area.column, area.row);
    if (protocol_ == TerminalGraphics::Sixels) return out + sixels(dots, area.width, area.height);
    const std::string png = base64(pc98::encodePng(area.width, area.height, dots));
    if (protocol_ == TerminalGraphics::Iterm)
        return out + "\x1b]1337;File=inline=1;width=" + std::to_string(area.width) +
               "px;height=" + std::to_string(area.height) +
               "px;preserveAspectRatio=0;doNotMoveCursor=1:" + png + "\a";
    // kitty: the tile's image replaces the one of the same id, placed without moving the
    // cursor, no answers.
    for (size_t at = 0; at < png.size(); at += kKittyChunk) {
        // The data goes out in chunks, where m=1 announces another and m=0 ends the image: 10000
        // bytes go as 4096, 4096 and 1808. Only the first carries the image's settings.
        const bool more = at + kKittyChunk < png.size();
        out += "\x1b_G";
        // Ids start at 1, since 0 does not name an image in this protocol.
        if (at == 0) out += "a=T,f=100,q=2,C=1,p=1,i=" + std::to_string(tile + 1) + ",";
        out +=
            std::string("m=") + (more ? "1" : "0") + ";" + png.substr(at, kKittyChunk) + "\x1b\\";
    }
    return out;
}

std::string PictureScreen::update(pc98::Machine& machine, bool hideBlinking, bool) {
    pc98::compose(machine, picture_, hideBlinking);
    const bool known = geometry_.cellWidth > 0 && geometry_.cellHeight > 0;
    std::string out;
    if (shown_.empty()) out = leaving() + "\x1b[0;40m\x1b[2J";  // the margins black
    if (!shown_.empty() && picture_.pixels == shown_) return out;
    if (protocol_ == TerminalGraphics::Kitty && known) {
        // Tiles in one row of the grid, rounded up: 1280 pixels in tiles of 72 make 18. Together
        // with the tile's row and column this numbers each tile uniquely.
        const int across = (kWidth * scale_ + kTileColumns * geometry_.cellWidth - 1) /
                           (kTileColumns * geometry_.cellWidth);
        for (const Area& tile : changedTiles())
            out += send(tile, tile.row / kTileRows * across + tile.column / kTileColumns);
    } else if (shown_.empty() || !known) {
        // Without a cell size no part could be placed, so any change resends everything from the
        // top left corner.
        out += send(whole(), 0);
    } else {
        for (const Area& band : changedBands()) out += send(band, 0);
    }
    // Stored only after the parts are chosen, as they are found by comparing with the old copy.
    shown_ = picture_.pixels;
    return out;
}

}  // namespace frontend
