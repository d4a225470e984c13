#!/bin/sh
# Idle cost of a display: CPU time of a waiting zuvel over 10 s, as % of one core.
#   bench/idle.sh build/zuvel LOG terminal|window
# terminal: runs in a detached 80 x 25 tmux pane; window: needs DISPLAY (Xvfb will do).
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
log=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
mode=$3
cd "$(dirname "$log")" || exit 1
if [ "$mode" = terminal ]; then
    sock=zuvel-idle-$$
    tmux -L $sock new-session -d -x 80 -y 25 "'$zuvel' --display=terminal --log='$log'"
    sleep 2
    pid=$(tmux -L $sock list-panes -F '#{pane_pid}')
else
    "$zuvel" --display=window --log="$log" >/dev/null 2>&1 &
    pid=$!
    sleep 2
fi
ticks() { awk '{ print $14 + $15 }' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
a=$(ticks)
sleep 10
b=$(ticks)
echo "$mode: $((b - a)) ticks of 1/$hz s in 10 s: $(echo "scale=2; ($b - $a) * 100 / ($hz * 10)" | bc 2>/dev/null || echo "?") % of one core"
if [ "$mode" = terminal ]; then tmux -L $sock kill-server; else kill $pid; fi
