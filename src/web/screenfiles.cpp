// The page writes no screen files: a SNAP step of its key script keeps nothing (the page
// saves the picture with its own button), and nothing leaves the tab.
#include "frontend/screenfiles.h"

namespace frontend {

void writeScreenFiles(pc98::Machine&, const std::string&, TextReadBack) {}

}  // namespace frontend
