# Key latency of the terminal display: Right pressed on a pty, until zuvel has written the
# whole redraw (its last byte, no byte for 30 ms after it). The presses go onto days with
# calls, so that every one redraws the day's graphs (the costly path): the clock starts on
# the 1st of the latest month of the log, by its four-digit year, whose days 1 to 11 all
# have calls, and Right moves to the 2nd .. 11th. Prints each figure, the worst and the
# median. Run it on a busy machine too: the worst is what a user feels.
#   python3 bench/latency_terminal.py build/zuvel /abs/path/QOB.LOG
import fcntl, os, pty, struct, sys, termios, time

import logdays
from pty_output import take

QUIET = 0.03  # a redraw has ended when no byte came for this long
REDRAW = 200  # bytes of output that are a redraw, not the clock's tick

zuvel, log = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
month = logdays.latest_month_with_days(log, 11)
if month is None:
    sys.exit("latency_terminal.py: no month in the log has calls on each of its days 1 to 11")
start = month.isoformat() + "T12:00:00"
pid, fd = pty.fork()
if pid == 0:
    os.chdir(os.path.dirname(log))
    os.execv(zuvel, [zuvel, "--display=terminal", "--clock=" + start, os.path.basename(log)])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
take(fd, 0.5, 5)  # the start screen
res = []
for day in range(2, 12):
    t0 = time.monotonic()
    os.write(fd, b"\x1b[C")
    got, last = take(fd, QUIET, 2)
    res.append((last - t0) * 1000 if len(got) > REDRAW else None)
    time.sleep(0.3 + (day % 3) * 0.11)
    take(fd, 0.05, 1)  # the clock's tick, if it came
os.write(fd, b"\x1b")
print("terminal key to the redraw's end ms, days 2 to 11 of %s:" % start[:7],
      " ".join("%.1f" % r if r else "none" for r in res))
v = [r for r in res if r]
print("worst %.1f median %.1f; %d of %d presses redrew" % (max(v), sorted(v)[len(v) // 2], len(v), len(res)))
os.waitpid(pid, 0)
