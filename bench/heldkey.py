# A held key's cost, shared by bench/heldkey_terminal.sh and bench/heldkey_window.sh: Right
# and Left in turn, 30 strokes a second for 3 s, ROUNDS such spans 1 s apart; the process's
# CPU time over each span, as % of one core, from the kernel's count in nanoseconds
# (/proc/PID/task/*/schedstat, not the 1/100 s ticks of /proc/PID/stat).
import glob, time


def cpu_ns(pid):
    total = 0
    for path in glob.glob("/proc/%s/task/*/schedstat" % pid):
        with open(path) as f:
            total += int(f.read().split()[0])
    return total


def held_key(pid, send, rounds, what):
    """Sends send("Right") and send("Left") in turn and prints each round's figure and their median."""
    figures = []
    for _ in range(rounds):
        a = cpu_ns(pid)
        start = time.monotonic()
        for n in range(90):  # 3 s at 30 a second, on a schedule, not after each send
            time.sleep(max(0, start + n / 30 - time.monotonic()))
            send("Right" if n % 2 == 0 else "Left")
        time.sleep(max(0, start + 3 - time.monotonic()))
        figures.append((cpu_ns(pid) - a) / 1e9 * 100 / (time.monotonic() - start))
        time.sleep(1)
    print("%s, a key held at 30 strokes a second, %% of one core over 3 s:" % what,
          " ".join("%.1f" % f for f in figures), "; median %.1f" % sorted(figures)[len(figures) // 2])
