#!/bin/sh
# Date moves from start to ESC: each case starts on a given day, plays a key script and reads
# the selected date back from the screen (the year and month heading of the day graph, row 12,
# and the selected day, row 11).
# Usage: sh navigation.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0

mkdir "$tmp/c"
printf '26/12/21     09:41:05 00:18:32      240   SAMPLE-NET[00-0000-0000]\r\n' >"$tmp/c/QOB.LOG"

# shown PREFIX: the selected date as the screen shows it, "YYYY. M D".
shown() {
    month=$(sed -n 13p "$1.txt" | cut -c15-22 | tr -s ' ')
    day=$(sed -n 12p "$1.txt" | sed 's/.*月 *\([0-9]*\)日.*/\1/')
    echo $month $day
}

# case_ TODAY KEYS EXPECTED: starting on TODAY, after KEYS the screen shows EXPECTED.
case_() {
    timeout 20 "$zuvel" --display=none "--mount=C:$tmp/c" "--clock=$1T10:30:00" \
        "--keys=$2" "--screen=$tmp/s" >"$tmp/out" 2>"$tmp/err" </dev/null
    status=$?
    got=$(shown "$tmp/s")
    if [ "$status" -ne 0 ] || [ "$got" != "$3" ]; then
        echo "FAIL: $1 $2: status $status, shows '$got', expected '$3' $(cat "$tmp/err")" >&2
        failures=$((failures + 1))
    fi
}

case_ 2026-12-21 "" "2026. 12 21"
case_ 2024-03-01 "LEFT" "2024. 2 29"
case_ 2026-03-01 "LEFT" "2026. 2 28"
case_ 2026-12-31 "RIGHT" "2027. 1 1"
case_ 2027-01-01 "LEFT" "2026. 12 31"
case_ 2026-01-31 "DOWN" "2026. 3 1"
case_ 2026-03-31 "UP" "2026. 2 28"
case_ 2024-03-31 "UP" "2024. 2 29"
case_ 2026-12-15 "DOWN" "2027. 1 15"
case_ 2026-04-28 "SHIFT+RIGHT" "2026. 5 5"
case_ 2026-12-03 "SHIFT+LEFT" "2026. 11 26"
case_ 2026-12-21 "CTRL+LEFT" "2026. 12 1"
case_ 2026-12-21 "CTRL+RIGHT" "2026. 12 31"
case_ 2024-02-10 "CTRL+RIGHT" "2024. 2 29"
case_ 2026-11-10 "CTRL+RIGHT" "2026. 11 30"
# 21 December 2026 is a Monday and the 1st a Tuesday: the Monday before, 30 November.
case_ 2026-12-21 "CTRL+SHIFT+LEFT" "2026. 11 30"
# Thursday the 31st, then on to the next Monday.
case_ 2026-12-21 "SHIFT+CTRL+RIGHT" "2027. 1 4"
case_ 2026-12-21 "UP UP HOME" "2026. 12 21"
case_ 2026-12-21 "LEFT LEFT HOME" "2026. 12 21"
case_ 2026-12-21 "SHIFT+UP CTRL+DOWN" "2026. 12 21"
case_ 2026-12-21 "HELP LEFT" "2026. 12 20"
case_ 2026-12-21 "INS DEL ROLLUP" "2026. 12 21"
# The calendar runs on through 2099, as the DOS clock does; a move past it keeps the date
# and the program goes on.
case_ 2087-12-31 "RIGHT" "2088. 1 1"
case_ 2095-05-15 "LEFT" "2095. 5 14"
case_ 2099-12-31 "RIGHT" "2099. 12 31"
case_ 2099-12-31 "RIGHT LEFT" "2099. 12 30"
case_ 2099-12-15 "DOWN" "2099. 12 15"
case_ 2099-12-29 "SHIFT+RIGHT" "2099. 12 29"

# HELP swaps the right-hand panel between the day and the month; twice is the day view again,
# to the byte; a date move goes back to the day.
timeout 20 "$zuvel" --display=none "--mount=C:$tmp/c" --clock=2026-12-21T10:30:00 \
    "--keys=SNAP HELP SNAP HELP SNAP HELP LEFT SNAP" "--screen=$tmp/h" >"$tmp/out" 2>&1 </dev/null ||
    failures=$((failures + 1))
# help_ SNAP HEADING: the heading of the panel's total row in snapshot SNAP.
help_() {
    got=$(sed -n 23p "$tmp/h-$1.txt" | cut -c38-52)
    if [ "$got" != "$2" ]; then
        echo "FAIL: HELP snapshot $1 heads its total row '$got', expected '$2'" >&2
        failures=$((failures + 1))
    fi
}
help_ 1 "２１日合計"
help_ 2 "１２月合計"
help_ 3 "２１日合計"
help_ 4 "２０日合計"
for plane in vram gvram; do
    cmp -s "$tmp/h-1.$plane" "$tmp/h-3.$plane" || {
        echo "FAIL: HELP twice does not give the day view back ($plane)" >&2
        failures=$((failures + 1))
    }
done

# On a sample log of three years, a month left and entered again shows the same screen.
"$2/zuvel-sample" --force --end=2026-12-21 "--out=$tmp/c/QOB.LOG" >/dev/null || failures=$((failures + 1))
timeout 20 "$zuvel" --display=none "--mount=C:$tmp/c" --clock=2026-12-21T10:30:00 \
    "--keys=SNAP UP SNAP UP DOWN SNAP DOWN SNAP" "--screen=$tmp/m" >"$tmp/out" 2>&1 </dev/null ||
    failures=$((failures + 1))
for pair in "1 4" "2 3"; do
    a=${pair% *} b=${pair#* }
    for plane in vram gvram; do
        cmp -s "$tmp/m-$a.$plane" "$tmp/m-$b.$plane" || {
            echo "FAIL: snapshots $a and $b of the moves back and forth differ ($plane)" >&2
            failures=$((failures + 1))
        }
    done
done
grep -q '2026\. 11' "$tmp/m-2.txt" || {
    echo "FAIL: UP from December did not show November" >&2
    failures=$((failures + 1))
}

[ "$failures" -eq 0 ] || exit 1
exit 0
