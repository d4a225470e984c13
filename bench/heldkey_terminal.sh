#!/bin/sh
# A held key in the terminal: Right and Left in turn, 30 strokes a second for 3 s, sent into
# an 80 x 25 tmux pane running zuvel on the latest day of the log that has calls and whose
# next day has calls too (bench/logdays.py), so that each stroke redraws the day's graphs;
# the zuvel process's CPU time over those 3 s, as % of one core (at most 20 %). ROUNDS
# (default 5) such spans, 1 s apart, in the one process: each round's figure and their median
# (bench/heldkey.py).
#   sh bench/heldkey_terminal.sh build/zuvel LOG [ROUNDS]
here=$(cd "$(dirname "$0")" && pwd)
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
log=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
rounds=${3:-5}
day=$(python3 "$here/logdays.py" held "$log") || exit 1
cd "$(dirname "$log")" || exit 1
sock=zuvel-held-$$
tmux -L $sock new-session -d -x 80 -y 25 "'$zuvel' --display=terminal --clock=${day}T12:00:00 --log='$log'"
sleep 2
pid=$(tmux -L $sock list-panes -F '#{pane_pid}')
PYTHONPATH="$here" python3 - "$sock" "$pid" "$rounds" <<'PY'
import subprocess, sys
from heldkey import held_key
sock, pid, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
held_key(pid, lambda key: subprocess.call(["tmux", "-L", sock, "send-keys", key]), rounds,
         "terminal")
PY
tmux -L $sock kill-server
