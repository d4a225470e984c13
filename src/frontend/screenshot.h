// Print Screen in the window: the screen's picture and text, as the screen files have them,
// written into the user's pictures folder.
#pragma once

#include <ctime>
#include <filesystem>

#include "frontend/screenfiles.h"

namespace frontend {

// The user's pictures folder: $XDG_PICTURES_DIR, else the one user-dirs.dirs names (in
// $XDG_CONFIG_HOME, else ~/.config), else ~/Pictures where it exists, else the current folder.
std::filesystem::path picturesFolder();

// Writes zuvel-YYYYMMDD-HHMMSS.png and .txt (`now` in the host's local time) into `folder`;
// a name already taken there gets -2, -3, ... Returns the path of the .png; throws
// FrontendError naming a file that could not be written. `machine` is the current machine.
std::filesystem::path writeScreenShot(pc98::Machine& machine, const std::filesystem::path& folder,
                                      TextReadBack readBack, std::time_t now);

}  // namespace frontend
