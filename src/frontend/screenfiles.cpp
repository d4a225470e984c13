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

constexpr uint32_t kTextPlaneBytes = 4000;       // 80 x 25 cells, 2 bytes each
constexpr uint32_t kGraphicsPlaneBytes = 32000;  // 640 x 400 dots, 1 bit each

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (out) out.close();
    if (!out) throw FrontendError("cannot write screen file " + path + ": " + std::strerror(errno));
}

std::vector<uint8_t> textPlanes(pc98::Machine& machine) {
    std::vector<uint8_t> bytes(machine.textCodes(), machine.textCodes() + kTextPlaneBytes);
    bytes.insert(bytes.end(), machine.textAttributes(), machine.textAttributes() + kTextPlaneBytes);
    return bytes;
}

std::vector<uint8_t> graphicsPage0(pc98::Machine& machine) {
    std::vector<uint8_t> bytes;
    for (int plane = 0; plane < 4; ++plane)
        bytes.insert(bytes.end(), machine.plane(0, plane),
                     machine.plane(0, plane) + kGraphicsPlaneBytes);
    return bytes;
}

}  // namespace

void writeScreenFiles(pc98::Machine& machine, const std::string& prefix) {
    pc98::Picture picture;
    pc98::compose(machine, picture);  // blinking cells in their shown phase
    try {
        pc98::writePng(prefix + ".png", picture);
    } catch (const std::runtime_error& e) {
        throw FrontendError(e.what());
    }
    writeFile(prefix + ".vram", textPlanes(machine));
    writeFile(prefix + ".gvram", graphicsPage0(machine));
}

}  // namespace frontend
