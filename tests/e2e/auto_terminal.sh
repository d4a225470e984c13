#!/bin/sh
# The default display in a terminal whose DISPLAY names an X server that is not there: the
# terminal view, after one stderr line that no window could be opened; ESC ends it with 0.
# $1: build/zuvel, $2: the build folder (for zuvel-sample). Exit 77: a tool is missing.
tools="tmux"
. "$(dirname "$0")/lib/display.sh"
sock=zuvel-e2e-auto-$$
trap 'tmux -L $sock kill-server 2>/dev/null; rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    tmux -L $sock capture-pane -p -t z
    exit 1
}
headless "" start

n=$((200 + $$ % 500))
while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
tmux -L $sock new-session -d -x 80 -y 25 -s z sh || fail "tmux would not start"
tmux -L $sock send-keys -t z "cd '$tmp' && DISPLAY=:$n WAYLAND_DISPLAY= '$zuvel' --clock=$clock QOB.LOG 2>'$tmp/err'; echo ZUVEL-ENDED-\$?" Enter
# The start screen's money heading shows in the pane once the terminal view is up.
heading=$(sed -n 1p "$tmp/start.txt" | cut -c3-40)
i=0
until tmux -L $sock capture-pane -p -t z | grep -qF -- "$heading"; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "no terminal view: $(cat "$tmp/err")"
    sleep 0.1
done
tmux -L $sock send-keys -t z Escape
i=0
until tmux -L $sock capture-pane -p -t z | grep -q "ZUVEL-ENDED-[0-9]"; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "ESC did not end it"
    sleep 0.1
done
tmux -L $sock capture-pane -p -t z | grep -q ZUVEL-ENDED-0 || fail "it did not end with 0"
# One line of ZUVEL's (a sanitizer build adds its own report after it).
lines=$(grep -c . "$tmp/err")
ours=$(grep -c '^zuvel:' "$tmp/err")
[ "$ours" -eq 1 ] && { [ "$lines" -eq 1 ] || grep -q '^Suppressions used' "$tmp/err"; } ||
    fail "stderr: $(cat "$tmp/err")"
grep -qF "zuvel: no window (DISPLAY=:$n cannot be opened" "$tmp/err" &&
    grep -qF "showing the terminal view" "$tmp/err" || fail "stderr: $(cat "$tmp/err")"
echo "PASS"
