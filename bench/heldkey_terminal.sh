#!/bin/sh
# A held key in the terminal: Right and Left in turn, 30 strokes a second for 3 s, sent into
# an 80 x 25 tmux pane running zuvel on 10 December 2026 (days with calls in the sample log,
# so each stroke redraws the day's graphs); the zuvel process's CPU time over those 3 s, as
# % of one core (at most 20 %).
#   sh bench/heldkey_terminal.sh build/zuvel LOG
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
log=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
cd "$(dirname "$log")" || exit 1
sock=zuvel-held-$$
tmux -L $sock new-session -d -x 80 -y 25 "'$zuvel' --display=terminal --clock=2026-12-10T12:00:00 --log='$log'"
sleep 2
pid=$(tmux -L $sock list-panes -F '#{pane_pid}')
ticks() { awk '{ print $14 + $15 }' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
a=$(ticks)
python3 - "$sock" <<'PY'
import subprocess, sys, time
sock = sys.argv[1]
start = time.monotonic()
for n in range(90):  # 3 s at 30 a second, on a schedule, not after each send
    time.sleep(max(0, start + n / 30 - time.monotonic()))
    subprocess.call(["tmux", "-L", sock, "send-keys", "Right" if n % 2 == 0 else "Left"])
time.sleep(max(0, start + 3 - time.monotonic()))
PY
b=$(ticks)
echo "terminal, a key held at 30 strokes a second: $((b - a)) ticks of 1/$hz s in 3 s:" \
    "$(awk -v t=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.1f", t * 100 / (hz * 3) }') % of one core"
tmux -L $sock kill-server
