// The web page as the machine's host: the canvas shows the screen, the page's key events
// feed the keyboard, and the program's waits hand the browser its turn.
//
// The program polls the keys without returning, while a page may only react to its events
// once its script has returned to the browser. The program therefore runs on the page's own
// thread under Asyncify: where the window would sleep (a poll pass ended, a wait for a key),
// the program's stack is unwound, the browser paints and delivers events, and a timer or the
// next key event rewinds it. A worker was the other way: it would keep the page free while
// the program works, but a worker can only block on a SharedArrayBuffer, which a plain static
// server (without the cross-origin isolation headers) does not give, so it would need
// Asyncify all the same, plus the picture sent across on every change. The program's work
// between two waits is short (a redraw is about a millisecond), so the page stays responsive
// without one.
#pragma once

#include <memory>

#include "frontend/frontend.h"

namespace web {

std::unique_ptr<frontend::Frontend> makePageHost(const frontend::Settings& settings);

}  // namespace web
