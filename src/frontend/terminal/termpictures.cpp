// Picture modes of the terminal: sixels, the kitty graphics protocol, iTerm2 images.
#include <zlib.h>

#include <algorithm>

#include "frontend/terminal/termscreen.h"

namespace frontend {

namespace {

constexpr int kWidth = pc98::Picture::kWidth, kHeight = pc98::Picture::kHeight;
constexpr int kTileColumns = 8, kTileRows = 4;  // a kitty tile, in cells
constexpr size_t kKittyChunk = 4096;            // base64 bytes in one kitty command

std::string base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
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
    const char c = char(63 + bits);
    if (count >= 4)
        out += "!" + std::to_string(count) + c;
    else
        out.append(size_t(count), c);
}

// The colours of `pixels` (a composed picture has at most the 16 of the palette and the 8 of
// the text, far below 256), and each pixel's number among them.
struct Indexed {
    std::vector<uint32_t> colours;
    std::vector<uint8_t> index;
};
Indexed indexed(const std::vector<uint32_t>& pixels) {
    Indexed out;
    out.index.resize(pixels.size());
    uint32_t last = 0;  // the pixel before and its colour's number: runs are the rule
    uint8_t lastIndex = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i == 0 || pixels[i] != last) {
            auto at = std::find(out.colours.begin(), out.colours.end(), pixels[i]);
            if (at == out.colours.end()) at = out.colours.insert(at, pixels[i]);
            last = pixels[i];
            lastIndex = uint8_t(at - out.colours.begin());
        }
        out.index[i] = lastIndex;
    }
    return out;
}

// A sixel image of `pixels` (width x height): one colour register for each colour in it,
// zero bits transparent (the image covers all its pixels anyway), no trailing blanks. One
// pass over each band of six rows sets every colour's bits.
std::string sixels(const std::vector<uint32_t>& pixels, int width, int height) {
    const Indexed picture = indexed(pixels);
    const std::vector<uint32_t>& colours = picture.colours;
    const std::vector<uint8_t>& index = picture.index;
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    for (size_t c = 0; c < colours.size(); ++c) {
        auto percent = [&](int shift) {
            return std::to_string(((colours[c] >> shift & 255) * 100 + 127) / 255);
        };
        out += "#" + std::to_string(c) + ";2;" + percent(16) + ";" + percent(8) + ";" + percent(0);
    }
    const size_t w = size_t(width);
    std::vector<uint8_t> bits(colours.size() * w);  // the band's sixels, colour by colour
    std::vector<int> end(colours.size());           // past each colour's last sixel in the band
    for (int y0 = 0; y0 < height; y0 += 6) {
        std::fill(bits.begin(), bits.end(), 0);
        std::fill(end.begin(), end.end(), 0);
        for (int k = 0; k < std::min(6, height - y0); ++k) {
            const uint8_t* line = index.data() + size_t(y0 + k) * w;
            for (int x = 0; x < width; ++x) {
                bits[line[x] * w + size_t(x)] |= uint8_t(1 << k);
                end[line[x]] = std::max(end[line[x]], x + 1);
            }
        }
        bool first = true;
        for (size_t c = 0; c < colours.size(); ++c) {
            if (end[c] == 0) continue;
            if (!first) out += '$';
            first = false;
            out += "#" + std::to_string(c);
            const uint8_t* row = bits.data() + c * w;
            int run = 0;
            for (int x = 0; x < end[c]; ++x) {
                if (x > 0 && row[x] != row[x - 1]) {
                    sixelRun(out, row[x - 1], run);
                    run = 0;
                }
                ++run;
            }
            sixelRun(out, row[end[c] - 1], run);
        }
        if (y0 + 6 < height) out += '-';
    }
    return out + "\x1b\\";
}

// The dots of a palette PNG: 4 bits a dot (two to a byte) for at most 16 colours, else 8.
int pngDepth(const Indexed& picture) {
    return picture.colours.size() <= 16 ? 4 : 8;
}

// The rows of a palette PNG of `picture` (width wide): each a filter byte 0, then the dots'
// colour numbers at pngDepth().
std::vector<uint8_t> pngRows(const Indexed& picture, int width) {
    const size_t w = size_t(width), rows = picture.index.size() / w;
    const bool packed = pngDepth(picture) == 4;
    const size_t line = 1 + (packed ? (w + 1) / 2 : w);
    std::vector<uint8_t> out(rows * line, 0);
    for (size_t y = 0; y < rows; ++y) {
        uint8_t* to = out.data() + y * line + 1;
        const uint8_t* from = picture.index.data() + y * w;
        if (!packed) {
            std::copy_n(from, w, to);
            continue;
        }
        for (size_t x = 0; x < w; ++x) to[x / 2] |= uint8_t(from[x] << (x % 2 ? 0 : 4));
    }
    return out;
}

// A palette PNG file (rows unfiltered) of width x height dots of `depth` bits in `colours`,
// whose rows `compressed` holds in the zlib format.
std::vector<uint8_t> pngFile(int width, int height, int depth, const std::vector<uint32_t>& colours,
                             const std::vector<uint8_t>& compressed) {
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto number = [](std::vector<uint8_t>& to, uint32_t n) {
        to.insert(to.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    };
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        number(out, uint32_t(data.size()));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        number(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
    };
    std::vector<uint8_t> header, palette;
    number(header, uint32_t(width));
    number(header, uint32_t(height));
    header.insert(header.end(), {uint8_t(depth), 3, 0, 0, 0});  // palette, deflate, no interlace
    for (uint32_t c : colours)
        palette.insert(palette.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    chunk("IHDR", header);
    chunk("PLTE", palette);
    chunk("IDAT", compressed);
    chunk("IEND", {});
    return out;
}

std::string cursorTo(int column, int row) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

// zlib's deflate, its state made once: a stream set up for each image would cost more in
// allocation than in compression.
struct PictureScreen::Deflater {
    Deflater() { deflateInit(&stream, Z_BEST_SPEED); }
    ~Deflater() { deflateEnd(&stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // `bytes` in the zlib format.
    std::vector<uint8_t> compress(std::vector<uint8_t>& bytes) {
        deflateReset(&stream);
        std::vector<uint8_t> out(deflateBound(&stream, uLong(bytes.size())));
        stream.next_in = bytes.data();
        stream.avail_in = uInt(bytes.size());
        stream.next_out = out.data();
        stream.avail_out = uInt(out.size());
        deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        return out;
    }

    z_stream stream{};
};

PictureScreen::~PictureScreen() = default;

int PictureScreen::fittingScale(TerminalGraphics protocol, const TermGeometry& geometry) {
    int scale = 1;
    if (geometry.cellWidth > 0 && geometry.cellHeight > 0) {
        // A kitty image leaves the cursor where it was; a sixel or iTerm2 image may move it
        // below itself, which on the last row would scroll the screen.
        const int rows = geometry.rows - (protocol == TerminalGraphics::Kitty ? 0 : 1);
        scale = std::min(geometry.columns * geometry.cellWidth / kWidth,
                         rows * geometry.cellHeight / kHeight);
    }
    if (geometry.largestWidth > 0 && geometry.largestHeight > 0)
        scale = std::min({scale, geometry.largestWidth / kWidth, geometry.largestHeight / kHeight});
    return std::clamp(scale, 0, kMostScale);
}

PictureScreen::PictureScreen(TerminalGraphics protocol, TermGeometry geometry)
    : protocol_(protocol),
      geometry_(geometry),
      scale_(std::max(1, fittingScale(protocol, geometry))) {}

void PictureScreen::forget() {
    shown_.clear();
}

std::string PictureScreen::leaving() const {
    return protocol_ == TerminalGraphics::Kitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
}

PictureScreen::Area PictureScreen::whole() const {
    return {0, 0, kWidth * scale_, kHeight * scale_, 0, 0};
}

// Whether any dot of the picture under scaled pixels [x0, x1) x [y0, y1) changed.
bool PictureScreen::changed(int x0, int y0, int x1, int y1) const {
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
        if (above && above->row + above->height / ch == row) {  // grows the band above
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
    const int tw = kTileColumns * geometry_.cellWidth, th = kTileRows * geometry_.cellHeight;
    const int width = kWidth * scale_, height = kHeight * scale_;
    std::vector<Area> tiles;
    for (int y = 0; y < height; y += th)
        for (int x = 0; x < width; x += tw) {
            const int x1 = std::min(width, x + tw), y1 = std::min(height, y + th);
            if (shown_.empty() || changed(x, y, x1, y1))
                tiles.push_back(
                    {x, y, x1 - x, y1 - y, x / geometry_.cellWidth, y / geometry_.cellHeight});
        }
    return tiles;
}

std::vector<uint32_t> PictureScreen::pixels(const Area& area) const {
    const size_t w = size_t(area.width);
    std::vector<uint32_t> out(w * size_t(area.height));
    for (int y = 0; y < area.height; ++y) {
        uint32_t* to = out.data() + size_t(y) * w;
        const int dotRow = (area.y + y) / scale_;
        if (y > 0 && dotRow == (area.y + y - 1) / scale_) {  // a scaled row: the one above
            std::copy(to - w, to, to);
            continue;
        }
        const uint32_t* from = picture_.pixels.data() + size_t(dotRow) * kWidth;
        for (int x = 0; x < area.width; ++x) to[x] = from[(area.x + x) / scale_];
    }
    return out;
}

std::string PictureScreen::send(const Area& area, int tile) {
    const std::vector<uint32_t> dots = pixels(area);
    std::string out = cursorTo(area.column, area.row);
    if (protocol_ == TerminalGraphics::Sixels) return out + sixels(dots, area.width, area.height);
    // kitty and iTerm2: a palette PNG, its rows compressed by the one zlib stream.
    if (!deflater_) deflater_ = std::make_unique<Deflater>();
    const Indexed picture = indexed(dots);
    std::vector<uint8_t> rows = pngRows(picture, area.width);
    const std::string data = base64(pngFile(area.width, area.height, pngDepth(picture),
                                            picture.colours, deflater_->compress(rows)));
    if (protocol_ == TerminalGraphics::Iterm)
        return out + "\x1b]1337;File=inline=1;width=" + std::to_string(area.width) +
               "px;height=" + std::to_string(area.height) +
               "px;preserveAspectRatio=0;doNotMoveCursor=1:" + data + "\a";
    // kitty: the tile's image replaces the one of the same id, placed without moving the
    // cursor, no answers.
    for (size_t at = 0; at < data.size(); at += kKittyChunk) {
        const bool more = at + kKittyChunk < data.size();
        out += "\x1b_G";
        if (at == 0) out += "a=T,f=100,q=2,C=1,p=1,i=" + std::to_string(tile + 1) + ",";
        out +=
            std::string("m=") + (more ? "1" : "0") + ";" + data.substr(at, kKittyChunk) + "\x1b\\";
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
        const int across = (kWidth * scale_ + kTileColumns * geometry_.cellWidth - 1) /
                           (kTileColumns * geometry_.cellWidth);
        for (const Area& tile : changedTiles())
            out += send(tile, tile.row / kTileRows * across + tile.column / kTileColumns);
    } else if (shown_.empty() || !known) {
        out += send(whole(), 0);
    } else {
        for (const Area& band : changedBands()) out += send(band, 0);
    }
    shown_ = picture_.pixels;
    return out;
}

}  // namespace frontend
