# Key latency of the terminal display: Right pressed on a pty, until zuvel writes the redraw.
# The presses go onto days with calls, so that every one redraws the day's graphs (the
# costly path): the clock starts on the 1st of the latest month of the log whose days 1 to 11
# all have calls, and Right moves to the 2nd .. 11th. Prints each figure, the worst and the
# median. Run it on a busy machine too: the worst is what a user feels.
#   python3 bench/latency_terminal.py build/zuvel /abs/path/QOB.LOG
import os, pty, select, sys, time, struct, fcntl, termios
zuvel, log = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
days = set()
with open(log, "rb") as f:
    for line in f:
        if len(line) > 8 and line[2:3] == line[5:6] == b"/" and line[:8].replace(b"/", b"").isdigit():
            days.add(line[:8].decode())
months = sorted({d[:6] for d in days if all(d[:6] + "%02d" % n in days for n in range(1, 12))})
if not months:
    sys.exit("latency_terminal.py: no month in the log has calls on each of its days 1 to 11")
yy, mm = months[-1][:2], months[-1][3:5]
start = "%s-%s-01T12:00:00" % ("19" + yy if int(yy) >= 80 else "20" + yy, mm)
pid, fd = pty.fork()
if pid == 0:
    os.chdir(os.path.dirname(log))
    os.execv(zuvel, [zuvel, "--display=terminal", "--clock=" + start, os.path.basename(log)])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
def read_until(pattern, timeout):
    buf = b""; end = time.monotonic() + timeout
    while time.monotonic() < end:
        r, _, _ = select.select([fd], [], [], 0.001)
        if r:
            buf += os.read(fd, 65536)
            if (pattern and pattern in buf) or (not pattern and len(buf) > 200): return time.monotonic()
    return None
read_until(" 1日".encode(), 5); time.sleep(0.5)
# drain
while select.select([fd], [], [], 0.2)[0]: os.read(fd, 65536)
res = []
for day in range(2, 12):
    t0 = time.monotonic(); os.write(fd, b"\x1b[C")
    t1 = read_until(None, 2)
    res.append((t1 - t0) * 1000 if t1 else None)
    time.sleep(0.3 + (day % 3) * 0.11)
    while select.select([fd], [], [], 0.05)[0]: os.read(fd, 65536)
os.write(fd, b"\x1b")
print("terminal key-to-output ms, days 2 to 11 of %s:" % start[:7],
      " ".join("%.1f" % r if r else "none" for r in res))
v = [r for r in res if r]
print("worst %.1f median %.1f; %d of %d presses redrew" % (max(v), sorted(v)[len(v) // 2], len(v), len(res)))
os.waitpid(pid, 0)
