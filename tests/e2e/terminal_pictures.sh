#!/bin/sh
# The terminal's pictures in xterm as a VT340 (sixels) on a virtual X screen (Xvfb): the
# terminal found to show sixels by its own answers, and the picture it shows, at a whole
# scale, dot for dot the headless run's picture of the same clock, log and keys (the running
# clock's cells aside; sixels give colours in whole percents, so a dot's colour may be off
# by up to 2 of 255), after a day move, the log browser opened and closed, and redrawn once
# the terminal has grown; at scale 2 in a terminal that holds it; a terminal started too
# small for them (symbols) takes them once grown, to scale 2 where it can, and says on
# leaving what size they need with its font; Esc ends it with status 0.
# $1: build/zuvel, $2: the build folder (zuvel-sample, zuvel-windowshot). Exit 77: a tool
# is missing.
tools="Xvfb xdotool xterm"
. "$(dirname "$0")/lib/display.sh"
. "$(dirname "$0")/lib/xserver.sh"
xvfb=""
xpid=""
trap '[ -n "$xpid" ] && kill $xpid 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
headless "" start
headless "RIGHT" right
headless "RIGHT RETURN" browser

x_server
# Starts zuvel in xterm as a VT340 of $1 cells (of 6 x 13 pixels), taking sixel images up to
# $2 pixels where given; its status lands in $tmp/status.
start_xterm() {
    rm -f "$tmp/status"
    xterm -ti vt340 -geometry $1+0+0 ${2:+-xrm "XTerm*maxGraphicSize: $2"} \
        -e sh -c "cd '$tmp' && '$zuvel' --display=terminal --clock=$clock QOB.LOG 2>zuvel.err; echo \$? >status" \
        2>/dev/null &
    xpid=$!
}

ended_in_xterm() {
    i=0
    until [ -s "$tmp/status" ]; do
        i=$((i + 1))
        [ $i -gt 50 ] && fail "Esc did not end the program"
        sleep 0.1
    done
    [ "$(cat "$tmp/status")" = 0 ] || fail "the program ended with status $(cat "$tmp/status")"
    wait $xpid
    xpid=""
}

# Waits up to 60 s for the screen to show the headless picture $1 at scale ${2:-1} somewhere
# within the terminal's border (its top-left pixel found once): at most the clock's 8 cells
# differ, as it runs on.
at=""
shows() {
    until=$(($(date +%s) + 60))
    while :; do
        cp "$tmp/fb/Xvfb_screen0" "$tmp/shot.xwd"
        for place in ${at:-3,3 2,2 1,1 0,0 4,4 5,5 1,2 2,1 2,3 3,2}; do
            cells=$("$build/zuvel-windowshot" "$tmp/shot.xwd" ${place%,*} ${place#*,} ${2:-1} \
                "$tmp/$1.png" 2)
            if [ "${cells:-2000}" -le 8 ]; then
                at=$place
                return 0
            fi
        done
        [ "$(date +%s)" -gt $until ] &&
            fail "the terminal does not show the headless $1 picture (${cells:-?} cells differ)"
        sleep 0.1
    done
}

# 110 x 34 cells: room for the picture at scale 1 above the last row.
start_xterm 110x34
shows start
window=$(xdotool search --class xterm | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Right
shows right
xdotool key Return
shows browser
xdotool key Return
shows right
# Grown, the terminal is drawn afresh; xterm takes no sixel image over 1000 x 1000 pixels
# unless told, so still at scale 1.
xdotool windowsize "$window" 1300 860
shows right
xdotool key Escape
ended_in_xterm
# Where it takes larger images, the picture is at scale 2 in 216 x 66 cells.
start_xterm 216x66 1400x900
shows start 2
xdotool windowfocus --sync "$(xdotool search --class xterm | head -1)" 2>/dev/null
xdotool key Escape
ended_in_xterm
# Started at 80 x 25 cells, too few pixels for the picture: symbols, until the window grows.
start_xterm 80x25
window=$(xdotool search --sync --class xterm | head -1)
sleep 1
xdotool windowsize "$window" 1300 860
shows start
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Escape
ended_in_xterm
grep -q "^zuvel: pictures need 642 x 416 pixels, 107 x 32 cells with this font" "$tmp/zuvel.err" ||
    fail "no line on leaving saying what pictures need: $(cat "$tmp/zuvel.err")"
# Room enough, but images of at most 600 x 300 pixels: symbols, and a line that says so.
start_xterm 110x34 600x300
xdotool search --sync --class xterm >/dev/null
sleep 1
xdotool windowfocus --sync "$(xdotool search --class xterm | head -1)" 2>/dev/null
xdotool key Escape
ended_in_xterm
grep -q "^zuvel: pictures need images of 640 x 400 pixels; the terminal took at most 600 x 300" \
    "$tmp/zuvel.err" || fail "no line on leaving saying the images were too small: $(cat "$tmp/zuvel.err")"
# Started at scale 1, grown to hold scale 2: scale 2.
start_xterm 110x40 1400x900
shows start
window=$(xdotool search --class xterm | head -1)
xdotool windowsize "$window" 1300 860
shows start 2
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Escape
ended_in_xterm
echo "terminal pictures: all checks passed"
