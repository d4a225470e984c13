#!/bin/sh
# The window display on a virtual X screen (Xvfb): the window shows what the headless run's
# picture of the same clock, log and keys shows (Right, Shift+Right with the modifier held
# as held), at the default scale and at --scale=1, keys with Super ignored; Esc, q, SIGTERM (the way a desktop's close
# reaches SDL as a quit), SIGHUP, the loss of the X connection and the window destroyed by
# another client end it with status 0; its title names the log; a log that grows is followed;
# without a display it refuses.
# $1: build/zuvel, $2: the build folder (zuvel-sample, zuvel-windowshot). Exit 77: a tool
# is missing.
tools="Xvfb xdotool xkbcomp"
. "$(dirname "$0")/lib/display.sh"
. "$(dirname "$0")/lib/xserver.sh"
xvfb=""
zpid=""
trap '[ -n "$zpid" ] && kill $zpid 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
headless "" start
headless "RIGHT" right
headless "RIGHT SHIFT+RIGHT" week

x_server

# The window's picture at scale $1 becomes the headless picture $2: at most a few cells
# differ (the running clock moves on while the window is looked at).
shows() {
    scale=$1
    geometry=$(xdotool getwindowgeometry "$window")
    size=$(echo "$geometry" | sed -n 's/.*Geometry: //p')
    [ "$size" = "$((640 * scale))x$((400 * scale))" ] || fail "window is $size at scale $scale"
    at=$(echo "$geometry" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
    i=0
    while :; do
        cp "$tmp/fb/Xvfb_screen0" "$tmp/shot.xwd"
        cells=$("$build/zuvel-windowshot" "$tmp/shot.xwd" $at $scale "$tmp/$2.png") ||
            fail "zuvel-windowshot could not compare"
        [ "$cells" -le 8 ] && return 0
        i=$((i + 1))
        [ $i -gt 30 ] && fail "$cells text cells of the window differ from the headless $2 picture"
        sleep 0.1
    done
}

start_window ""
# The title names the log opened, by its DOS name and host path; it may reach the X server a
# moment after the window does.
i=0
want="ZUVEL - QOB.LOG ($(cd "$tmp" && pwd -P)/QOB.LOG)"
while title=$(xdotool getwindowname "$window" 2>/dev/null); [ "$title" != "$want" ]; do
    i=$((i + 1))
    [ $i -gt 30 ] && fail "window title \"$title\""
    sleep 0.1
done
shows 2 start
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Right
shows 2 right
xdotool key shift+Right
shows 2 week
# Each host key, sent by its own key code (so the side of a modifier is that key's, not the
# one a tool would pick for the keysym), against the key step it stands for: the window then
# shows the headless picture of the steps so far. The keys by their names in the X server's
# keymap; "+" joins a chord.
xkbcomp -xkb "$DISPLAY" "$tmp/keymap" 2>/dev/null || fail "no keymap from the X server"
keycodes() {
    for name in $(echo "$1" | tr + ' '); do
        code=$(sed -n "s/^ *<$name> *= *\([0-9]*\);.*/\1/p" "$tmp/keymap" | head -1)
        echo "${code:-?}"
    done | paste -sd+
}
steps="RIGHT SHIFT+RIGHT"
row=0
while read -r xkeys step; do
    row=$((row + 1))
    steps="$steps $step"
    headless "$steps" "key$row" </dev/null
    codes=$(keycodes "$xkeys")
    case $codes in *'?'*) fail "the keymap lacks a key of $xkeys ($codes)" ;; esac
    xdotool key "$codes" </dev/null
    shows 2 "key$row"
done <<EOF
RCTL+LEFT CTRL+LEFT
RTSH+RGHT SHIFT+RIGHT
END HELP
FK01 HELP
KPEN RETURN
PGDN ROLLUP
PGUP ROLLDOWN
RTRN RETURN
EOF
# Keys pressed with Super are the desktop's: the picture stays as it was.
xdotool key super+Up super+Left
sleep 0.3
shows 2 "key$row"
# Keys as fast as xdotool sends them are one move each; Up held with Left pressed is two
# cursor keys at once (Up moved at its press only); Esc held 1.5 s in the log browser
# closes it and leaves ZUVEL running on its main screen.
steps="$steps RIGHT RIGHT RIGHT RIGHT RIGHT"
headless "$steps" burst </dev/null
xdotool key --delay 0 Right Right Right Right Right
shows 2 burst
steps="$steps UP"
headless "$steps" upheld </dev/null
xdotool keydown Up key Left keyup Up
shows 2 upheld
headless "$steps RETURN" upheld-browser </dev/null
xdotool key Return
shows 2 upheld-browser
xdotool keydown Escape
sleep 1.5
xdotool keyup Escape
shows 2 upheld
kill -0 $zpid 2>/dev/null || fail "Esc held in the log browser ended ZUVEL"
# q closes the browser as Esc does, and ends ZUVEL on the main screen.
xdotool key Return
shows 2 upheld-browser
xdotool key q
shows 2 upheld
xdotool key q
ended_with_0 "q"

# A script's WAIT moves the running DOS clock on: an hour, and the screen's clock shows it.
(cd "$tmp" && exec "$zuvel" --display=window --clock=$clock "--keys=WAIT=3600000 SNAP" \
    --screen="$tmp/later" QOB.LOG) >/dev/null 2>"$tmp/zuvel.err" &
zpid=$!
i=0
until [ -f "$tmp/later-1.txt" ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "no snap of the script with WAIT"
    sleep 0.1
done
sed -n 3p "$tmp/later-1.txt" | grep -q "13:00" ||
    fail "WAIT=3600000 did not move the clock an hour: $(sed -n 3p "$tmp/later-1.txt")"
kill -TERM $zpid
ended_with_0 "SIGTERM after the script"

start_window "--scale=1"
shows 1 start
kill -TERM $zpid
ended_with_0 "SIGTERM"
start_window "--scale=1"
shows 1 start
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Escape
ended_with_0 "Esc"
# SIGHUP, the window's X connection killed (as xkill does) and the window destroyed by
# another client (XDestroyWindow: the server then refuses every request about it) end it as
# Esc does too.
start_window "--scale=1"
kill -HUP $zpid
ended_with_0 "SIGHUP"
while IFS='|' read -r how what; do
    start_window "--scale=1"
    shows 1 start  # open in full: an end while SDL still sets the window up is another matter
    xdotool "$how" "$window" </dev/null
    ended_with_0 "$what"
done <<EOF
windowkill|killing the window's client
windowclose|destroying the window from another client
EOF
# The log grows under the window: a call appended for the shown day is on it within 3 s.
mkdir "$tmp/grown"
cp "$tmp/QOB.LOG" "$tmp/grown/original"
{ cat "$tmp/QOB.LOG"; printf '%s\r\n' '26/12/20     11:00:00 00:40:00     1234   WATCH-NET[00-1234-5678]'; } \
    >"$tmp/grown/QOB.LOG"
(cd "$tmp/grown" && "$zuvel" --display=none --clock=$clock --screen="$tmp/grown-start" QOB.LOG) \
    >/dev/null 2>&1 || fail "headless run on the grown log"
start_window "--scale=1"
shows 1 start
cp "$tmp/grown/QOB.LOG" "$tmp/QOB.LOG"
shows 1 grown-start
kill -TERM $zpid
ended_with_0 "SIGTERM after the log grew"
cp "$tmp/grown/original" "$tmp/QOB.LOG"
# No display to reach: a clear refusal with status 2, not a program running unseen.
m=$((n + 1))
while [ -e /tmp/.X$m-lock ] || [ -e /tmp/.X11-unix/X$m ]; do m=$((m + 1)); done
(cd "$tmp" && DISPLAY=:$m WAYLAND_DISPLAY= XDG_RUNTIME_DIR= timeout 10 "$zuvel" \
    --display=window QOB.LOG) >/dev/null 2>"$tmp/refused.err"
status=$?
[ $status -eq 2 ] || fail "without a display the window run ended with status $status"
grep -q "^zuvel: --display=window: " "$tmp/refused.err" || fail "no clear refusal without a display"
# The X server going away ends it as Esc does (last: the server is gone then).
start_window "--scale=1"
shows 1 start
kill $xvfb
xvfb=""
ended_with_0 "the loss of the X server"
echo "window display: all checks passed"
