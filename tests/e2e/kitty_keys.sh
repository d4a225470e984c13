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
python3 - "$zuvel" "$clock" <<'EOF'
import os, pty, select, struct, sys, time, fcntl, termios
zuvel, clock = sys.argv[1], sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    os.execv(zuvel, [zuvel, "--display=terminal", "--clock=" + clock, "QOB.LOG"])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
heard = b""
def fail(why):
    print("FAIL: " + why)
    os.kill(pid, 9)
    sys.exit(1)
def listen(seconds, until=None):
    global heard
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if select.select([fd], [], [], 0.01)[0]:
            try:
                heard += os.read(fd, 1 << 16)
            except OSError:  # zuvel has ended
                return until is None
            if until and until in heard:
                return True
    return until is None
def send(*sequences):
    for s in sequences:
        os.write(fd, s.encode())
def hold(code, seconds):  # press, the keyboard's delay, repeats every 40 ms, release
    send("\x1b[%du" % code)
    listen(0.5)
    for _ in range(int((seconds - 0.5) / 0.04)):
        send("\x1b[%d;1:2u" % code)
        listen(0.04)
    send("\x1b[%d;1:3u" % code)
def tap(code):
    send("\x1b[%du" % code, "\x1b[%d;1:3u" % code)
status = None
def running():  # reaps zuvel once it has ended, keeping its status
    global status
    if status is not None:
        return False
    done, code = os.waitpid(pid, os.WNOHANG)
    if done:
        status = code
    return not done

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
heard = b""
tap(27)
listen(5)
end = time.monotonic() + 5
while running():
    if time.monotonic() > end:
        fail("the second ESC did not end ZUVEL")
    time.sleep(0.05)
if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
    fail("ZUVEL ended with %s, not status 0" % status)
if b"\x1b[<u" not in heard:
    fail("ZUVEL did not pop its keyboard flags on leaving")
print("kitty keyboard: all checks passed")
EOF
