// SDL, Xlib and libwayland write their complaints to descriptor 2 themselves ("XDG_RUNTIME_DIR
// is invalid", "(SDL driver offscreen)"): around the window's start and end descriptor 2 is
// held in a buffer, which is dropped at the end, or written out after all when ZUVEL_DEBUG=1.
#pragma once

namespace frontend {

class HeldStderr {
  public:
    HeldStderr();
    ~HeldStderr();
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

  private:
    int saved_ = -1;  // descriptor 2 as it was; -1: nothing held (also inside another hold)
    int held_ = -1;   // the buffer descriptor 2 writes to meanwhile
};

}  // namespace frontend
