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
# (The sanitizer build's leak check keeps its list of suppressions to itself here.)
(cd "$tmp" && DISPLAY=:$m WAYLAND_DISPLAY= XDG_RUNTIME_DIR= \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0" timeout 10 "$zuvel" \
    --display=window QOB.LOG) >/dev/null 2>"$tmp/refused.err"
status=$?
[ $status -eq 2 ] || fail "without a display the window run ended with status $status"
grep -q "^zuvel: --display=window: no window can be opened here" "$tmp/refused.err" &&
    [ "$(wc -l <"$tmp/refused.err")" -eq 1 ] ||
    fail "without a display, not one clear line: $(cat "$tmp/refused.err")"
# Print Screen writes the screen's picture and text into $XDG_PICTURES_DIR and says where:
# the picture is the headless one, but for the running clock (row 2 masked in both).
mkdir "$tmp/pictures"
XDG_PICTURES_DIR="$tmp/pictures" start_window "--scale=1"
shows 1 start
xdotool key Print
within "Print Screen wrote no picture into \$XDG_PICTURES_DIR" \
    'shot=$(ls "$tmp/pictures"/zuvel-*.png 2>/dev/null) && [ -s "${shot%.png}.txt" ]'
case $(basename "$shot") in zuvel-[0-9]*[0-9]-[0-9]*[0-9].png) ;; *) fail "Print Screen named it $shot" ;; esac
grep -qF "zuvel: the screen is in $shot" "$tmp/zuvel.err" || fail "Print Screen did not say where"
convert "$shot" ppm:- >"$tmp/shot.ppm" && convert "$tmp/start.png" ppm:- >"$tmp/start.ppm" ||
    fail "convert could not read the pictures"
differ=$(python3 - "$tmp/shot.ppm" "$tmp/start.ppm" <<'EOF'
import sys
rows = [open(f, 'rb').read().split(b'\n', 3)[3] for f in sys.argv[1:]]  # after P6, size, 255
width = 640 * 3
print(sum(a != b for y in range(400) if not 32 <= y < 48  # row 2, with the clock
          for a, b in zip(rows[0][y * width:(y + 1) * width], rows[1][y * width:(y + 1) * width])))
EOF
)
[ "$differ" = 0 ] || fail "the Print Screen picture differs from the headless one in $differ bytes"
xdotool key Print
within "a second Print Screen wrote nothing" '[ "$(ls "$tmp/pictures"/zuvel-*.png | wc -l)" -ge 2 ]'
kill -TERM $zpid
ended_with_0 "SIGTERM after Print Screen"

# Started without a terminal (as the desktop entry starts it) in a folder without a log, the
# window stays open with the program's message and a line saying a log can be dropped there;
# Esc ends it with the program's status, 1.
mkdir "$tmp/empty"
(cd "$tmp/empty" && XDG_PICTURES_DIR="$tmp/pictures" exec "$zuvel" --display=window \
    --clock=$clock) </dev/null >/dev/null 2>"$tmp/zuvel.err" &
zpid=$!
find_window
rm -f "$tmp/pictures"/*
sleep 0.5
xdotool key Print
within "no Print Screen of the window without a log" \
    'text=$(ls "$tmp/pictures"/zuvel-*.txt 2>/dev/null) && [ -s "$text" ]'
grep -q '^ QOB.LOGファイルが見つかりません' "$text" && grep -q 'A log can be dropped onto this window' "$text" ||
    fail "the window without a log shows: $(cat "$text")"
kill -0 $zpid 2>/dev/null || fail "the window without a log did not stay open"
xdotool key Escape
ended_with 1 "Esc in the window without a log"
# Files dropped onto it (XDND, as a file manager drops them): a folder, a FIFO or a file of
# 2 GiB or more is no log, a line in the window says so and the window stays; of a log and another file the log is taken, and
# ZUVEL starts again on it, in a window titled with it.
(cd "$tmp/empty" && exec "$zuvel" --display=window --clock=$clock) </dev/null >/dev/null \
    2>"$tmp/zuvel.err" &
zpid=$!
find_window
sleep 0.5
mkfifo "$tmp/PIPE.LOG" && truncate -s 2G "$tmp/BIG.LOG" || fail "no FIFO or sparse file"
while IFS='|' read -r dropped why; do
    "$build/zuvel-xdnddrop" "$window" "$dropped" || fail "the window took no drop of $dropped"
    within "no line about $dropped dropped" 'grep -qF "$dropped: $why; the log stays" "$tmp/zuvel.err"'
    kill -0 $zpid 2>/dev/null || fail "$dropped dropped ended the window without a log"
done <<EOF
$tmp/empty|a folder, not a log
$tmp/PIPE.LOG|not a regular file, so not a log
$tmp/BIG.LOG|2 GiB or more, past the reach of DOS's file pointer
EOF
"$build/zuvel-xdnddrop" "$window" "$tmp/QOB.LOG" "$tmp/start.png" || fail "the window took no drop of a log"
within "no window on the dropped log" \
    'window=$(xdotool search --name "^ZUVEL - A:.QOB.LOG .$(cd "$tmp" && pwd -P)/QOB.LOG.$" 2>/dev/null)'
xdotool key Escape
ended_with_0 "Esc in the window on the dropped log"
# The X server going away ends it as Esc does (last: the server is gone then).
start_window "--scale=1"
shows 1 start
kill $xvfb
xvfb=""
ended_with_0 "the loss of the X server"
echo "window display: all checks passed"
