#!/bin/sh
# The terminal display on a pseudo-terminal that answers as no sane terminal does: a text
# area or a cell of impossible pixels (in its answers or the kernel's window size) leaves the
# pixels unknown and the picture at scale 1, a large but possible one takes at most scale 4,
# and string answers (kitty's, DCS, OSC) that come long after the questions are passed over,
# not read as ESC. Each time ESC ends ZUVEL with status 0 and the terminal as it was. A
# dumb terminal, or none named, is told so in one line, without a probe.
# $1: build/zuvel, $2: the build folder (for zuvel-sample). Exit 77: a tool is missing.
tools="python3"
. "$(dirname "$0")/lib/display.sh"
trap 'rm -rf "$tmp"' EXIT
PYTHONPATH=$lib python3 - "$zuvel" "$clock" "$tmp/QOB.LOG" <<'EOF'
import os, sys, termios
from ptyterm import PtyTerm
zuvel, clock, log = sys.argv[1:]

# name, the window (columns, rows, pixels across, down), the answer to the questions, string
# answers sent 0.8 s after it, the sixel image's size expected.
cases = [
    ("a text area of 99999 x 99999 pixels", (80, 25, 0, 0),
     "\x1b[4;99999;99999t\x1b[?62;4c", "", "640;400"),
    ("a cell of 9999 x 9999 pixels", (80, 25, 0, 0), "\x1b[6;9999;9999t\x1b[?62;4c", "", "640;400"),
    ("numbers past an int", (80, 25, 0, 0),
     "\x1b[4;99999999999999999999;99999999999999999999t\x1b[?62;4c", "", "640;400"),
    ("the kernel's 65535 x 65535 pixels", (80, 25, 65535, 65535), "\x1b[?62;4c", "", "640;400"),
    ("room for scale 25", (400, 100, 16000, 16000), "\x1b[?62;4c", "", "2560;1600"),
    ("late kitty, DCS and OSC answers", (80, 25, 0, 0), "\x1b[?62;4c",
     "\x1b_Gi=31;OK\x1b\\\x1bP1$r0m\x1b\\\x1b]11;rgb:0000/0000/0000\x07", "640;400"),
]
env = {k: v for k, v in os.environ.items()
       if k not in ("TMUX", "KITTY_WINDOW_ID", "TERM_PROGRAM", "DISPLAY", "WAYLAND_DISPLAY")}
env["TERM"] = "xterm-256color"

for name, window, answer, late, size in cases:
    term = PtyTerm([zuvel, "--display=terminal", "--clock=" + clock, "--log=" + log], *window,
                   env=env)
    cooked = termios.tcgetattr(term.fd)

    def fail(why):
        print("FAIL: %s: %s" % (name, why))
        term.kill()
        sys.exit(1)

    if not term.listen(5, b"\x1b[c"):
        fail("ZUVEL did not ask the terminal")
    term.send(answer)
    if late:
        term.listen(0.8)
        term.send(late)
    if not term.listen(10, ("\"1;1;" + size).encode()):
        fail("no sixel image of %s pixels" % size)
    term.listen(0.5)
    if not term.running():
        fail("ZUVEL ended before ESC")
    term.heard = b""
    term.send("\x1b")
    term.listen(5, b"\x1b[?1049l")
    status = term.ended(5)
    if status != 0:
        fail("ESC ended ZUVEL with status %s, not 0" % status)
    if b"\x1b[?1049l" not in term.heard:
        fail("the alternate screen was not left")
    if termios.tcgetattr(term.fd)[3] != cooked[3]:
        fail("the terminal's modes were not given back")
    os.close(term.fd)

# Where TERM names no terminal that moves a cursor, ZUVEL asks nothing and draws nothing: one
# line, status 2.
for name in ("dumb", None):
    plain = dict(env)
    plain.pop("TERM")
    if name:
        plain["TERM"] = name
    term = PtyTerm([zuvel, "--clock=" + clock, "--log=" + log], env=plain)
    term.listen(3)
    status = term.ended(5)
    lines = term.heard.decode(errors="replace").splitlines()
    if status != 2 or len(lines) != 1 or "--display=none --screen=" not in lines[0]:
        print("FAIL: TERM=%s: status %s, %s" % (name, status, term.heard))
        sys.exit(1)
    if b"\x1b" in term.heard:
        print("FAIL: TERM=%s: escape sequences: %s" % (name, term.heard))
        sys.exit(1)
print("hostile terminal: all checks passed")
EOF
