// Screen files: what the machine shows, written as PREFIX.png (the picture), .txt (the text
// screen read back as UTF-8), .vram (text codes then attributes, 4000 bytes each) and
// .gvram (graphics page 0, planes B, R, G, I, 32000 bytes each).
#pragma once

#include <string>

#include "pc98/machine.h"

namespace frontend {

// Writes the four files PREFIX.png .txt .vram .gvram; throws FrontendError naming the file
// that could not be written and why.
void writeScreenFiles(pc98::Machine& machine, const std::string& prefix);

}  // namespace frontend
