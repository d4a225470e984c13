# Shared by the tests on a virtual X screen; sourced after display.sh. Gives fail (with what
# zuvel said), x_server (Xvfb on a free display, its screen kept in $tmp/fb/Xvfb_screen0;
# sets $xvfb and DISPLAY), start_window OPTIONS (zuvel in a window; sets $zpid and $window),
# and ended_with STATUS WHAT / ended_with_0 WHAT (waits for zuvel's end).

fail() {
    echo "FAIL: $*"
    [ -s "$tmp/zuvel.err" ] && echo "--- zuvel said:" && cat "$tmp/zuvel.err"
    exit 1
}

x_server() {
    mkdir -p "$tmp/fb"
    n=$((90 + $$ % 800))
    while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
    # -noreset: a desktop's X server never resets when its last client leaves, and one that
    # did would turn away the window a drop reopens.
    Xvfb :$n -screen 0 1600x1000x24 -fbdir "$tmp/fb" -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
    xvfb=$!
    export DISPLAY=:$n
    i=0
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -gt 50 ] && fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
        sleep 0.1
    done
}

# find_window: waits up to 10 s for a window named ZUVEL; sets $window.
find_window() {
    i=0
    window=""
    until [ -n "$window" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "no window named ZUVEL came up"
        sleep 0.1
        window=$(xdotool search --name ZUVEL 2>/dev/null | head -1)
    done
}

start_window() {
    (cd "$tmp" && exec "$zuvel" --display=window --clock=$clock $1 QOB.LOG) >/dev/null \
        2>"$tmp/zuvel.err" &
    zpid=$!
    find_window
}

# ended_with STATUS WHAT: waits up to 5 s for zuvel to end, with STATUS.
ended_with() {
    within "$2 did not end the program" '! kill -0 $zpid 2>/dev/null'
    wait $zpid
    status=$?
    zpid=""
    [ $status -eq "$1" ] || fail "$2 ended the program with status $status, not $1"
}

ended_with_0() {
    ended_with 0 "$1"
}
