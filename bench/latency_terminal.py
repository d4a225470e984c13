# Key latency of the terminal display: Right pressed on a pty, until zuvel writes the redraw.
#   python3 bench/latency_terminal.py build/zuvel /abs/path/QOB.LOG
import os, pty, select, sys, time, struct, fcntl, termios
zuvel, log = sys.argv[1], sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    os.chdir(os.path.dirname(log))
    os.execv(zuvel, [zuvel, "--display=terminal", "--clock=2026-12-20T12:00:00", os.path.basename(log)])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
def read_until(pattern, timeout):
    buf = b""; end = time.monotonic() + timeout
    while time.monotonic() < end:
        r, _, _ = select.select([fd], [], [], 0.001)
        if r:
            buf += os.read(fd, 65536)
            if (pattern and pattern in buf) or (not pattern and len(buf) > 200): return time.monotonic()
    return None
read_until("20日".encode(), 5); time.sleep(0.5)
# drain
while select.select([fd], [], [], 0.2)[0]: os.read(fd, 65536)
res = []
for day in range(21, 31):
    t0 = time.monotonic(); os.write(fd, b"\x1b[C")
    t1 = read_until(None, 2)
    res.append((t1 - t0) * 1000 if t1 else None)
    time.sleep(0.3 + (day % 3) * 0.11)
    while select.select([fd], [], [], 0.05)[0]: os.read(fd, 65536)
os.write(fd, b"\x1b")
print("terminal key-to-output ms:", " ".join("%.1f" % r if r else "none" for r in res))
v=[r for r in res if r]; print("max %.1f median %.1f" % (max(v), sorted(v)[len(v)//2]))
os.waitpid(pid, 0)
