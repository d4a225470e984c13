#!/bin/sh
# A held key in the terminal: Right and Left in turn, 30 strokes a second for 3 s, sent into
# an 80 x 25 tmux pane running zuvel on 10 December 2026 (days with calls in the sample log,
# so each stroke redraws the day's graphs); the zuvel process's CPU time over those 3 s, as
# % of one core (at most 20 %). ROUNDS (default 5) such spans, 1 s apart, in the one process:
# each round's figure and their median. The CPU time is the kernel's count in nanoseconds
# (/proc/PID/task/*/schedstat), not the 1/100 s ticks of /proc/PID/stat.
#   sh bench/heldkey_terminal.sh build/zuvel LOG [ROUNDS]
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
log=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
rounds=${3:-5}
cd "$(dirname "$log")" || exit 1
sock=zuvel-held-$$
tmux -L $sock new-session -d -x 80 -y 25 "'$zuvel' --display=terminal --clock=2026-12-10T12:00:00 --log='$log'"
sleep 2
pid=$(tmux -L $sock list-panes -F '#{pane_pid}')
python3 - "$sock" "$pid" "$rounds" <<'PY'
import glob, subprocess, sys, time
sock, pid, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
def cpu_ns():
    total = 0
    for path in glob.glob("/proc/%s/task/*/schedstat" % pid):
        with open(path) as f:
            total += int(f.read().split()[0])
    return total
figures = []
for _ in range(rounds):
    a = cpu_ns()
    start = time.monotonic()
    for n in range(90):  # 3 s at 30 a second, on a schedule, not after each send
        time.sleep(max(0, start + n / 30 - time.monotonic()))
        subprocess.call(["tmux", "-L", sock, "send-keys", "Right" if n % 2 == 0 else "Left"])
    time.sleep(max(0, start + 3 - time.monotonic()))
    figures.append((cpu_ns() - a) / 1e9 * 100 / (time.monotonic() - start))
    time.sleep(1)
print("terminal, a key held at 30 strokes a second, % of one core over 3 s:",
      " ".join("%.1f" % f for f in figures), "; median %.1f" % sorted(figures)[len(figures) // 2])
PY
tmux -L $sock kill-server
