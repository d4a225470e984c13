# The terminal's output: bytes of the start screen, bytes a second while idle with the clock
# running, bytes of one day move (Left), key-to-screen time (Left written, until the redraw's
# last byte), and the share of a core while a key repeats 30 times a second, for each way of
# showing, on a pseudo-terminal that reports its pixels.
#   python3 bench/terminal_bytes.py build/zuvel /abs/path/QOB.LOG [MODE ...]
import fcntl, os, pty, struct, sys, termios, time

import pty_output

zuvel, log = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
QUIET = 0.03  # a redraw has ended when no byte came for this long


def run(mode, columns, rows, cell_w, cell_h):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(os.path.dirname(log))
        os.execv(zuvel, [zuvel, "--display=terminal", "--terminal-graphics=" + mode,
                         "--clock=2026-12-20T12:00:00", os.path.basename(log)])
    fcntl.ioctl(fd, termios.TIOCSWINSZ,
                struct.pack("HHHH", rows, columns, columns * cell_w, rows * cell_h))

    def take(quiet, longest):
        got, last = pty_output.take(fd, quiet, longest)
        return len(got), last

    start, _ = take(0.5, 5)
    idle, _ = take(None, 10)
    moves, latencies = [], []
    for _ in range(10):
        t0 = time.monotonic()
        os.write(fd, b"\x1b[D")
        got, last = take(QUIET, 3)
        moves.append(got)
        latencies.append((last - t0) * 1000)
        time.sleep(0.2)
        take(0.05, 1)  # the clock's tick, if it came
    # A held key: Left and Right by turns of twenty, 30 strokes a second for 5 s.
    ticks = lambda: sum(int(x) for x in open("/proc/%d/stat" % pid).read().split(")")[1].split()[11:13])
    before, t0 = ticks(), time.monotonic()
    for i in range(150):
        os.write(fd, b"\x1b[D" if i // 20 % 2 == 0 else b"\x1b[C")
        take(None, 1 / 30)
    held = (ticks() - before) / os.sysconf("SC_CLK_TCK") / (time.monotonic() - t0) * 100
    os.write(fd, b"\x1b")
    take(0.3, 2)
    os.waitpid(pid, 0)
    moves.sort()
    latencies.sort()
    print("%-8s %3dx%-2d cells of %2dx%-2d px: start %7d B, idle %5.0f B/s, day move %6d B "
          "(median), key to screen %5.1f ms (median) %5.1f ms (max), key held %4.1f %% of a core"
          % (mode, columns, rows, cell_w, cell_h, start, idle / 10, moves[5], latencies[5],
             latencies[-1], held))


for mode in sys.argv[3:] or ("symbols", "sixels", "kitty", "iterm"):
    for geometry in ((110, 34, 6, 13), (160, 50, 10, 20)):
        run(mode, *geometry)
