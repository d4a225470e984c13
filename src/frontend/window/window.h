// The window frontend (SDL2): the composed 640 x 400 picture scaled by a whole factor, the
// host keyboard with modifiers held as held and the other keys as strokes.
#pragma once

#include <memory>
#include <string>

#include "frontend/frontend.h"

namespace frontend {

// The window, titled settings.title, opens when the program first reads the keys or changes
// the screen; it throws FrontendError then if no window can be opened.
std::unique_ptr<Frontend> makeWindow(const Settings& settings);
// Why no window can be opened here (SDL finds no X or Wayland display to open); empty when
// one can. Opens the display and closes it again.
std::string windowTrouble();

}  // namespace frontend
