// Writing the screen files.
#include "frontend/screenfiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "frontend/frontend.h"
#include "pc98/composer.h"
#include "pc98/png.h"

namespace frontend {

namespace {

// A failed open, write or close each leaves the stream in its failed state, so the one test at the
// end catches all three.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Buffered bytes may reach the file only here. Left to the destructor, an error such as a full
    // disk would go unnoticed.
    if (out) out.close();
    if (!out) throw FrontendError("cannot write screen file " + path + ": " + std::strerror(errno));
}

std::vector<uint8_t> textPlanes(pc98::Machine& machine) {
    std::vector<uint8_t> bytes(2 * pc98::Machine::kTextBytes);
    std::memcpy(bytes.data(), machine.textCodes(), pc98::Machine::kTextBytes);
    std::memcpy(bytes.data() + pc98::Machine::kTextBytes, machine.textAttributes(),
                pc98::Machine::kTextBytes);
    return bytes;
}

// This is page 0 whichever page is displayed, and only the first kShownPlaneBytes of each plane.
std::vector<uint8_t> graphicsPage0(pc98::Machine& machine) {
    std::vector<uint8_t> bytes;
    for (int plane = 0; plane < 4; ++plane)
        bytes.insert(bytes.end(), machine.plane(0, plane),
                     machine.plane(0, plane) + pc98::Machine::kShownPlaneBytes);
    return bytes;
}

// Columns a UTF-8 text takes: ASCII and half-width katakana one, the rest two; -1 when it
// holds something that cannot stand in a text line (a control or an unconvertible code).
int columnsOf(const std::string& text) {
    int columns = 0;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 1Fh for two bytes, 0Fh for three, 07h
        // for four. E3 81 82 gives 3, then C1h, then 3042h, which takes two columns.
        uint32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = cp << 6 | (text[i + k] & 0x3F);
        if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return -1;
        columns += cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2;
        i += size_t(length);
    }
    return columns;
}

// The text screen read back, one line of 80 columns a row.
std::vector<uint8_t> textLines(pc98::Machine& machine, TextReadBack readBack) {
    const uint8_t* codes = machine.textCodes();
    std::string lines;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80;) {
            // A paired character is read once and steps over both its cells, so that its right
            // half isn't read as a character of its own.
            const int cells = pc98::pairedCells(codes, 80 * row + column) ? 2 : 1;
            lines += readBackText(readBack, column, row, cells);
            column += cells;
        }
        lines += '\n';
    }
    return {lines.begin(), lines.end()};
}

}  // namespace

std::string readBackText(TextReadBack readBack, int column, int row, int cells) {
    std::string text = pc98::utf8(readBack(int16_t(column), int16_t(row), int16_t(cells)));
    const int columns = columnsOf(text);
    if (columns < 0 || columns > cells) return cells == 2 ? "〓" : "?";
    return text + std::string(size_t(cells - columns), ' ');
}

void writeScreenFiles(pc98::Machine& machine, const std::string& prefix, TextReadBack readBack) {
    writePictureAndText(machine, prefix, readBack);
    writeFile(prefix + ".vram", textPlanes(machine));
    writeFile(prefix + ".gvram", graphicsPage0(machine));
}

void writePictureAndText(pc98::Machine& machine, const std::string& prefix, TextReadBack readBack) {
    pc98::Picture picture;
    pc98::compose(machine, picture);  // blinking cells in their shown phase
    try {
        // The PNG writer's runtime_error is turned into the FrontendError that callers are
        // promised. The picture goes first, so when it fails no text file is written.
        pc98::writePng(prefix + ".png", picture);
    } catch (const std::runtime_error& e) {
        throw FrontendError(e.what());
    }
    writeFile(prefix + ".txt", textLines(machine, readBack));
}

}  // namespace frontend
