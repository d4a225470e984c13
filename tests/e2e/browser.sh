#!/bin/sh
# The log browser opened from the main screen with RETURN: where the list opens, the page
# and jump keys, the row colours, a record longer than a row, and the main screen back byte
# for byte after it closes. Every record's charge is its number in the month, so a row's
# charge field tells which record it shows.
# Usage: sh browser.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0
mkdir "$tmp/c"

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# log_ DAY COUNT [DAY COUNT ...]: the log of December 2026, COUNT calls on each DAY in turn.
log_() {
    n=0
    while [ $# -ge 2 ]; do
        i=0
        while [ "$i" -lt "$2" ]; do
            n=$((n + 1))
            i=$((i + 1))
            printf '26/12/%02d     09:00:00 00:01:00 %8d   ABC[03-0000-0000]\r\n' "$1" "$n"
        done
        shift 2
    done >"$tmp/c/QOB.LOG"
}

# run DAY KEYS: a headless run on the selected day DAY of December 2026.
run() {
    timeout 20 "$zuvel" --display=none "--mount=C:$tmp/c" "--clock=2026-12-$1T10:30:00" \
        "--keys=$2" "--screen=$tmp/s" >"$tmp/out" 2>"$tmp/err" </dev/null ||
        fail "$context: the run exited $?: $(cat "$tmp/err")"
}

# row_ SNAP ROW EXPECTED: the record number that screen row ROW of snapshot SNAP shows, or
# "" for an empty row.
row_() {
    got=$(sed -n "$(($2 + 1))p" "$tmp/s-$1.txt" | cut -c32-39 | tr -d ' ')
    [ "$got" = "$3" ] || fail "$context: snapshot $1 row $2 shows record '$got', expected '$3'"
}

# attrs_ SNAP EXPECTED: the attribute bytes of column 0 of rows 1..23, in hex.
attrs_() {
    got=$(for row in $(seq 1 23); do
        od -An -tx1 -j $((4000 + 2 * row * 80)) -N1 "$tmp/s-$1.vram"
    done | tr -d ' \n')
    [ "$got" = "$2" ] || fail "$context: row attributes $got, expected $2"
}

# hex_ BYTE COUNT: BYTE COUNT times.
hex_() { printf "%$2s" "" | sed "s/ /$1/g"; }

context="first record 40 of the selected 10th"
log_ 9 39 10 61
run 10 "RETURN SNAP"
row_ 1 1 37
row_ 1 4 40
row_ 1 23 59

context="record 1 of the selected 2nd"
log_ 2 50
run 02 "RETURN SNAP"
row_ 1 1 1

context="no record as late as the selected 20th"
log_ 1 100
run 20 "RETURN SNAP"
row_ 1 1 75
row_ 1 23 97

# Opening at 90 of 100: ROLL UP shows the last record alone; ROLL DOWN goes back 23 records;
# HOME goes to the first, SHIFT+HOME to the last; the cursors scroll by one.
context="keys"
log_ 1 92 15 8
run 15 "RETURN SNAP ROLLUP SNAP ROLLDOWN SNAP HOME SNAP SHIFT+HOME SNAP UP SNAP DOWN SNAP"
row_ 1 1 90
row_ 2 1 100
row_ 2 2 ""
row_ 3 1 77
row_ 4 1 1
row_ 5 1 100
row_ 6 1 99
row_ 7 1 100
run 15 "RETURN HOME UP SNAP SHIFT+HOME DOWN SNAP"
row_ 1 1 1
row_ 2 1 100

# The 3rd in rows 1..5, the 4th in rows 6..12, then the 5th: white for the selected 3rd, the
# last row of each day underlined, the last row of the list never.
context="row colours"
log_ 3 5 4 7 5 20
run 03 "RETURN SNAP ROLLUP SNAP"
attrs_ 1 "e1e1e1e1e9$(hex_ 81 6)89$(hex_ 81 11)"
attrs_ 2 "$(hex_ 81 8)89$(hex_ 81 14)"

# A record of 116 bytes runs on into the next row, whose own text covers it.
context="long record"
{
    printf '26/12/03     09:00:00 00:01:00        1   %s[03-0000-0000]\r\n' \
        NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN
    printf '26/12/03     09:00:00 00:01:00        2   ABC[03-0000-0000]\r\n'
    printf '26/12/03     09:00:00 00:01:00        3   ABC[03-0000-0000]\r\n'
} >"$tmp/c/QOB.LOG"
run 03 "RETURN SNAP DOWN UP SNAP"
for snap in 1 2; do
    row_ $snap 1 1
    row_ $snap 2 2
    row_ $snap 3 3
    got=$(sed -n 3p "$tmp/s-$snap.txt")
    [ "$got" = "$(sed -n 4p "$tmp/s-$snap.txt" | sed 's/   3   /   2   /')" ] ||
        fail "$context: row 2 is not record 2's own text: '$got'"
done

# Closing with RETURN or ESC brings back the main screen to the byte, text and graphics, and
# the program goes on.
context="main screen back"
log_ 20 30 21 30
for close in RETURN ESC; do
    run 20 "RIGHT SNAP RETURN ROLLUP $close SNAP RETURN SNAP $close LEFT SNAP"
    cmp -s "$tmp/s-1.vram" "$tmp/s-2.vram" || fail "$context: $close changed the text screen"
    cmp -s "$tmp/s-1.gvram" "$tmp/s-2.gvram" || fail "$context: $close changed the graphics"
    grep -q ' 20日' "$tmp/s-4.txt" || fail "$context: LEFT after $close did not select the 20th"
    row_ 3 4 31
done

[ "$failures" -eq 0 ] || exit 1
exit 0
