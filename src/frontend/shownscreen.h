// What the machine shows, kept byte for byte, so that a frontend redraws only when the
// screen really changed: the display generation moves on every write to the screen, also
// when the program writes what is already there (its clock, once every poll pass).
#pragma once

#include <cstdint>
#include <vector>

#include "pc98/machine.h"

namespace frontend {

class ShownScreen {
  public:
    // Takes what `machine` shows now; true when it differs from what was taken before.
    bool update(pc98::Machine& machine);
    // The displayed graphics (planes, palette, graphics on or off) differed at the last
    // update that found a change.
    bool graphicsChanged() const { return graphicsChanged_; }
    // Some text cell blinks.
    bool blinks() const;

  private:
    std::vector<uint8_t> text_;      // code and attribute planes, user glyphs, display ports
    std::vector<uint8_t> graphics_;  // displayed page's four planes, palette, graphics on
    bool graphicsChanged_ = true;
};

}  // namespace frontend
