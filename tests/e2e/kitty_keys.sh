#!/bin/sh
# The terminal display on a pseudo-terminal that answers as one with the kitty keyboard
# protocol: ZUVEL asks for it, pushes its flags on the answer and pops them on leaving; keys
# then come with press, repeat and release events. ESC held 1.5 s in the log browser (its
# repeats every 40 ms, then its release) closes the browser and no more; RETURN held as long
# on the main screen opens the browser once and leaves it open, so that two ESC taps end
# ZUVEL, with status 0.
# $1: build/zuvel, $2: the build folder (for zuvel-sample). Exit 77: a tool is missing.
tools="python3"
. "$(dirname "$0")/lib/display.sh"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
PYTHONPATH=$lib python3 - "$zuvel" "$clock" <<'EOF'
import sys
from ptyterm import PtyTerm
zuvel, clock = sys.argv[1], sys.argv[2]
term = PtyTerm([zuvel, "--display=terminal", "--clock=" + clock, "QOB.LOG"])
listen, send, running = term.listen, term.send, term.running
def fail(why):
    print("FAIL: " + why)
    term.kill()
    sys.exit(1)
def hold(code, seconds):  # press, the keyboard's delay, repeats every 40 ms, release
    send("\x1b[%du" % code)
    listen(0.5)
    for _ in range(int((seconds - 0.5) / 0.04)):
        send("\x1b[%d;1:2u" % code)
        listen(0.04)
    send("\x1b[%d;1:3u" % code)
def tap(code):
    send("\x1b[%du" % code, "\x1b[%d;1:3u" % code)

if not listen(5, b"\x1b[?u"):
    fail("ZUVEL did not ask for the keyboard protocol")
send("\x1b[?0u")
if not listen(5, b"\x1b[>11u"):
    fail("ZUVEL did not push its keyboard flags on the answer")
listen(1)
tap(13)  # RETURN: the log browser
listen(0.5)
hold(27, 1.5)
listen(0.5)
if not running():
    fail("ESC held in the log browser ended ZUVEL")
hold(13, 1.5)
listen(0.5)
tap(27)  # closes the browser the held RETURN opened
listen(0.5)
if not running():
    fail("one ESC ended ZUVEL: the held RETURN did not leave the log browser open")
term.heard = b""
tap(27)
listen(5)
status = term.ended(5)
if status is None:
    fail("the second ESC did not end ZUVEL")
if status != 0:
    fail("ZUVEL ended with %s, not status 0" % status)
if b"\x1b[<u" not in term.heard:
    fail("ZUVEL did not pop its keyboard flags on leaving")
print("kitty keyboard: all checks passed")
EOF
