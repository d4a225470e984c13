// Screen pictures as PNG files.
#pragma once

#include <filesystem>

#include "pc98/composer.h"

namespace pc98 {

// Writes `picture` to `path` as an 8-bit RGB PNG, replacing the file. Throws
// std::runtime_error naming the path and the reason when it cannot be written.
void writePng(const std::filesystem::path& path, const Picture& picture);

}  // namespace pc98
