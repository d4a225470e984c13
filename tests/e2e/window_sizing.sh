#!/bin/sh
# The window as a desktop window, on a virtual X screen (Xvfb) under a window manager (jwm):
# too large a --scale is cut to what fits, with a note; resized, the window shows the
# picture at the largest whole scale that fits, in its middle; F11 and Alt+Enter make it full
# screen and back.
# $1: build/zuvel, $2: the build folder (zuvel-sample, zuvel-windowshot). Exit 77: a tool
# is missing.
tools="Xvfb xdotool xwininfo jwm"
. "$(dirname "$0")/lib/display.sh"
. "$(dirname "$0")/lib/xserver.sh"
xvfb=""
wm=""
zpid=""
trap '[ -n "$zpid" ] && kill $zpid 2>/dev/null; [ -n "$wm" ] && kill $wm 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
headless "" start

x_server
HOME=$tmp jwm >"$tmp/wm.log" 2>&1 &
wm=$!
sleep 0.5

start_window --scale=16

# Waits for the window to be $1 (WxH) and to show the headless picture at scale $2 in its
# middle: at most a few cells differ (the running clock moves on).
shows() {
    i=0
    while :; do
        # xwininfo, since xdotool counts a window manager's frame twice in the position.
        info=$(xwininfo -id "$window")
        size=$(echo "$info" | sed -n 's/^ *Width: //p')x$(echo "$info" | sed -n 's/^ *Height: //p')
        set -- "$1" "$2" $(echo "$info" | sed -n 's/^ *Absolute upper-left [XY]: *//p')
        if [ "$size" = "$1" ]; then
            w=${1%x*} h=${1#*x}
            x=$(($3 + (w - 640 * $2) / 2)) y=$(($4 + (h - 400 * $2) / 2))
            cp "$tmp/fb/Xvfb_screen0" "$tmp/shot.xwd"
            cells=$("$build/zuvel-windowshot" "$tmp/shot.xwd" $x $y $2 "$tmp/start.png") ||
                fail "zuvel-windowshot could not compare"
            [ "$cells" -le 8 ] && return 0
        fi
        i=$((i + 1))
        [ $i -gt 50 ] && fail "the window is $size, not $1 with the picture at scale $2 in its middle (${cells:-?} cells differ)"
        sleep 0.1
    done
}

shows 1280x800 2
grep -q "^zuvel: --scale=16 does not fit the screen; the window opens at --scale=2$" \
    "$tmp/zuvel.err" || fail "no note that --scale=16 was cut"
xdotool windowsize "$window" 1400 900
shows 1400x900 2
xdotool windowsize "$window" 1000 500
shows 1000x500 1
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key F11
shows 1600x1000 2
xdotool key F11
shows 1000x500 1
xdotool key alt+Return
shows 1600x1000 2
xdotool key alt+Return
shows 1000x500 1
xdotool key Escape
ended_with_0 "Esc"
echo "window sizing: all checks passed"
