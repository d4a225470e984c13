#!/bin/sh
# Keys held and pressed as a person does, played as key scripts: each case starts on a given
# day, plays its script and reads the screen of its SNAP back: the selected date (the day
# graph's month heading, row 13, and the selected day, row 12) or which screen is up; the
# run must end with status 0.
# Usage: sh keys.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
build=$2
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0
mkdir "$tmp/c"
"$build/zuvel-sample" --end=1995-04-30 --years=1 --out="$tmp/c/QOB.LOG" >/dev/null || exit 1

# What the snap $1 shows: "browser" for the log browser, else "YYYY. M D".
seen() {
    [ -f "$1" ] || { echo "no snap"; return; }
    grep -q "閲覧モード" "$1" && { echo browser; return; }
    echo $(sed -n 13p "$1" | cut -c15-22) $(sed -n 12p "$1" | sed 's/.*月 *\([0-9]*\)日.*/\1/')
}

# The rows, in words: ESC held in the log browser closes it and no more (ZUVEL waits until
# it is let go); RETURN held opens the browser once, or closes it once; UP held moves a month
# at its press, and LEFT pressed beside it is two keys at once; RIGHT held repeats at 500,
# 540, ... ms of WAIT (499 ms: none yet, 500 ms: one, two WAITs add up, across a month's
# end too); a key let go before the WAIT does not repeat, and one held beside another
# repeats as two keys of the group, which move nothing; held modifiers ride with every
# stroke until released; fast taps are one move each; a script that ends with keys held
# lets them go, so the run ends as ESC ends it.
# Each row: the day ZUVEL starts on | the script | what its snap shows ("-": no snap, the
# run only has to end).
while IFS='|' read -r today keys expected; do
    rm -f "$tmp"/s-*
    timeout 20 "$zuvel" --display=none "--mount=C:$tmp/c" "--clock=${today}T10:30:00" \
        "--keys=$keys" "--screen=$tmp/s" >/dev/null 2>"$tmp/err" </dev/null
    status=$?
    got=$(seen "$tmp/s-1.txt")
    [ "$expected" = "-" ] && got=-  # the run only has to end
    if [ $status -ne 0 ] || [ "$got" != "$expected" ]; then
        echo "FAIL: $today $keys: status $status, shows '$got', expected '$expected'" \
            "$(cat "$tmp/err")" >&2
        failures=$((failures + 1))
    fi
done <<EOF
1995-03-15|RETURN HOLD=ESC WAIT=1500 RELEASE=ESC SNAP|1995. 3 15
1995-03-15|HOLD=RETURN WAIT=1500 RELEASE=RETURN SNAP|browser
1995-03-15|RETURN HOLD=RETURN WAIT=1500 RELEASE=RETURN SNAP|1995. 3 15
1995-03-15|HOLD=RETURN WAIT=1500 RELEASE=RETURN RETURN SNAP|1995. 3 15
1995-03-15|HOLD=UP LEFT RELEASE=UP SNAP|1995. 2 15
1995-03-15|HOLD=UP WAIT=200 LEFT WAIT=200 RELEASE=UP LEFT SNAP|1995. 2 14
1995-03-15|HOLD=RIGHT WAIT=1000 RELEASE=RIGHT SNAP|1995. 3 29
1995-03-15|HOLD=RIGHT WAIT=499 RELEASE=RIGHT SNAP|1995. 3 16
1995-03-15|HOLD=RIGHT WAIT=500 RELEASE=RIGHT SNAP|1995. 3 17
1995-03-15|HOLD=RIGHT WAIT=300 WAIT=300 RELEASE=RIGHT SNAP|1995. 3 19
1995-03-25|HOLD=RIGHT WAIT=1000 RELEASE=RIGHT SNAP|1995. 4 8
1995-03-15|HOLD=RIGHT RELEASE=RIGHT WAIT=2000 SNAP|1995. 3 16
1995-03-15|HOLD=RIGHT HOLD=LEFT WAIT=1000 RELEASE=LEFT RELEASE=RIGHT SNAP|1995. 3 16
1995-03-15|HOLD=SHIFT RIGHT RIGHT RELEASE=SHIFT RIGHT SNAP|1995. 3 30
1995-03-15|HOLD=CTRL LEFT RELEASE=CTRL SNAP|1995. 3 1
1995-03-15|RIGHT RIGHT RIGHT RIGHT RIGHT SNAP|1995. 3 20
1995-03-15|DOWN UP DOWN UP DOWN SNAP|1995. 4 15
1995-03-15|RETURN HOLD=RETURN|-
1995-03-15|HOLD=ESC|-
1995-03-15|RETURN HOLD=ESC|-
1995-03-15|HOLD=RIGHT WAIT=100|-
EOF
[ $failures -eq 0 ] || exit 1
echo "held keys: all checks passed"
