# CPU cost of a held key in the terminal display: zuvel on a pseudo-terminal gets the Right
# key's sequence 30 times a second for 10 s, as a terminal sends a held key's auto-repeat;
# the script reads the process's user + system time before and after from /proc and prints
# it as % of one core.
#   python3 bench/held_key.py build/zuvel /abs/path/QOB.LOG
import os, pty, select, struct, sys, time, fcntl, termios
zuvel, log = sys.argv[1], sys.argv[2]
RATE, SECONDS = 30, 10
pid, fd = pty.fork()
if pid == 0:
    os.chdir(os.path.dirname(log))
    os.execv(zuvel, [zuvel, "--display=terminal", "--terminal-graphics=symbols",
                     "--clock=1995-01-01T12:00:00", os.path.basename(log)])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
def drain(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if select.select([fd], [], [], 0.01)[0]:
            try:
                os.read(fd, 1 << 16)
            except OSError:  # zuvel has ended
                return
def cpu():
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
drain(2)
before, start = cpu(), time.monotonic()
for n in range(RATE * SECONDS):
    os.write(fd, b"\x1b[C")
    drain(start + (n + 1) / RATE - time.monotonic())
used = cpu() - before
drain(1)
os.write(fd, b"\x1b")
drain(0.5)
os.waitpid(pid, 0)
print("terminal, Right %d times a second for %d s: %.1f %% of one core"
      % (RATE, SECONDS, 100 * used / SECONDS))
