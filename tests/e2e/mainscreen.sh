#!/bin/sh
# The main screen after a start on small invented logs: the money figures, the bill lines, the
# time bands of a call, the nets kept apart by their whole names, the clock and the hour
# marker. Cells are read from the .txt rows (a full-width character counts two columns) and
# attribute bytes from the .vram.
# Usage: sh mainscreen.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0
mkdir "$tmp/c"

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# rec DATE TIME DURATION YEN NET: one log line.
rec() { printf '%s     %s %s %8s   %s\r\n' "$1" "$2" "$3" "$4" "$5"; }

# run CLOCK [KEYS]: a headless run on the log in $tmp/c, screen files $tmp/s.*.
run() {
    timeout 20 "$zuvel" --display=none "--mount=C:$tmp/c" "--clock=$1" "--keys=$2" \
        "--screen=$tmp/s" >"$tmp/out" 2>"$tmp/err" </dev/null ||
        fail "the run at $1 exited $?: $(cat "$tmp/err")"
}

# cell_ COLUMN ROW WIDTH EXPECTED: the text of WIDTH cells from (COLUMN, ROW).
cell_() {
    got=$(sed -n "$(($2 + 1))p" "$tmp/s.txt" | LC_ALL=C.UTF-8 sed 's/[^ -~]/XX/g' |
        cut -c$(($1 + 1))-$(($1 + $3)))
    [ "$got" = "$4" ] || fail "$context: ($1, $2) shows '$got', expected '$4'"
}

# attr_ COLUMN ROW EXPECTED-HEX: the attribute byte of the cell.
attr_() {
    got=$(od -An -tx1 -j $((4000 + 2 * ($2 * 80 + $1))) -N1 "$tmp/s.vram" | tr -d ' ')
    [ "$got" = "$3" ] || fail "$context: attribute of ($1, $2) is $got, expected $3"
}

# Defaults in a 30-day month without calls, day 1 selected (the log's only call is in
# October): budget 4850, 162 a day (49 minutes), balance 162 in green, 167 per remaining
# day, bill 5150 with 150 tax.
context="empty November"
rec 26/10/31 12:00:00 00:10:00 30 ABC[03-0000-0000] >"$tmp/c/QOB.LOG"
run 2026-11-01T10:30:00
cell_ 51 4 6 "  4850"
cell_ 46 5 4 " 049"
cell_ 51 5 6 "   162"
cell_ 51 6 6 "   162"
attr_ 51 6 81
cell_ 51 7 6 "   167"
attr_ 51 7 81
cell_ 72 3 6 "  5150"
cell_ 72 5 6 "     0"
cell_ 72 6 6 "   150"
cell_ 72 7 6 "  5150"
# The last day: no remaining days.
run 2026-11-30T10:30:00
cell_ 51 7 6 "******"
cell_ 46 7 4 "****"
attr_ 51 7 81

# band_ DATE TIME ROW9 ROW10 ROW11: a day's only call counted outside band 1 (row 9), in
# band 1 (row 10) and in band 2 (row 11).
band_() {
    context="call at $2 on $1"
    rec "$1" "$2" 00:10:00 30 ABC[03-0000-0000] >"$tmp/c/QOB.LOG"
    run "20$(echo "$1" | tr / -)T10:30:00"
    cell_ 48 9 3 "$3"
    cell_ 48 10 3 "$4"
    cell_ 48 11 3 "$5"
}
# 21 December 2026 is a Monday, the 20th a Sunday.
band_ 26/12/21 23:30:00 "  0" "  1" "  1"
band_ 26/12/21 07:15:00 "  1" "  0" "  1"
band_ 26/12/21 12:00:00 "  1" "  0" "  0"
band_ 26/12/21 21:59:59 "  1" "  0" "  0"
band_ 26/12/21 22:00:00 "  1" "  0" "  1"
band_ 26/12/20 12:00:00 "  1" "  0" "  1"
band_ 26/12/20 06:59:59 "  0" "  1" "  1"

# Three nets whose names differ only by a letter before or a blank after: three rows of the
# day's ranking, longest first, and the placeholder below them.
context="ABC, XABC, ABC blank"
{
    rec 26/12/21 09:00:00 00:10:00 10 "ABC [03-0000-0000]"
    rec 26/12/21 10:00:00 00:30:00 30 ABC[03-0000-0000]
    rec 26/12/21 11:00:00 00:20:00 20 XABC[03-0000-0000]
} >"$tmp/c/QOB.LOG"
run 2026-12-21T12:00:00
cell_ 67 12 4 " 030"
cell_ 72 12 6 "    30"
cell_ 67 13 4 " 020"
cell_ 72 13 6 "    20"
cell_ 67 14 4 " 010"
cell_ 72 14 6 "    10"
cell_ 37 15 10 "**********"
cell_ 48 22 3 "  3"

# More than 99 hours in the month.
context="120 hours"
{
    rec 26/12/01 01:00:00 60:00:00 100 ABC[03-0000-0000]
    rec 26/12/02 01:00:00 60:00:00 100 ABC[03-0000-0000]
} >"$tmp/c/QOB.LOG"
run 2026-12-21T12:00:00
cell_ 67 5 4 "99ov"
cell_ 67 7 4 "99ov"

# The clock at (14, 2), rounded to the second, and the hour marker on row 11: hours 8..23 on
# columns 6..21, 0..7 on 22..29; the marker cell red with the vertical line, the rest hidden.
# clock_ TIME TEXT COLUMN
clock_() {
    context="clock $1"
    run "2026-12-21T$1"
    cell_ 14 2 8 "$2"
    attr_ "$3" 11 51
    for column in 6 7 8 21 22 29; do
        [ "$column" -eq "$3" ] || attr_ "$column" 11 00
    done
}
clock_ 10:30:00 10:30.00 8
clock_ 08:00:00 08:00.00 6
clock_ 23:59:59.49 23:59.59 21
clock_ 23:59:59.50 24:00.00 22
clock_ 07:59:29.50 07:59.30 29
clock_ 00:00:00 00:00.00 22
[ "$failures" -eq 0 ] || exit 1
exit 0
