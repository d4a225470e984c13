#!/bin/sh
# Logs no terminal program would write: binary garbage, impossible days and hours, charges
# out of range, more nets and more calls than a month has room for, names full of quotes,
# brackets and lone lead bytes; and a log that cannot be read or is a folder. On each the
# user tours the months, the panels and the browser: no crash, no hang, sensible screens,
# and the log's bytes stay as they were.
# Usage: sh hardening_logs.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
. "$(dirname "$0")/hardening/common.sh"

# A record of March 1995 in the log's columns: day hour charge name.
record() {
    printf '95/03/%s     %s:10:00 00:02:00    %5s   %s[03-0000-0000]\r\n' "$1" "$2" "$3" "$4"
}

# The tour: SNAP 1 and 2 main screens, 3 the browser, 4 the main screen after it, 5 the
# month panel.
tour='SNAP RIGHT SHIFT+RIGHT CTRL+RIGHT UP DOWN SNAP HOME RETURN SNAP ROLLUP ROLLDOWN DOWN UP
ESC SNAP HELP SNAP'

# tour_log NAME TOTAL: the tour on $tmp/NAME/QOB.LOG, with every check; TOTAL is the month's
# calls and yen as the month panel shows them.
tour_log() {
    before=$(cksum <"$tmp/$1/QOB.LOG")
    run_zuvel "$tmp/$1" "$tmp/$1/s" "$tour"
    [ "$status" -eq 0 ] || fail "$1: exit status $status: $(cat "$tmp/err")"
    for n in 1 2 4 5; do main_screen "$tmp/$1/s-$n.txt"; done
    browser_screen "$tmp/$1/s-3.txt"
    [ "$(cksum <"$tmp/$1/QOB.LOG")" = "$before" ] || fail "$1: the log changed"
    grep -q "３月合計 *$2 *$" "$tmp/$1/s-5.txt" ||
        fail "$1: the month's total is not $2: $(grep '３月合計' "$tmp/$1/s-5.txt")"
}

mkdir "$tmp/garbage" "$tmp/fields" "$tmp/nets" "$tmp/calls" "$tmp/names" "$tmp/folder" \
    "$tmp/locked"

# Binary garbage with records of the month here and there: the second lies too far behind
# the first to be found.
LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 70000; i++) printf "%c", int(rand() * 256) }' \
    >"$tmp/garbage/QOB.LOG"
record 07 21 240 GARBAGE-NET >>"$tmp/garbage/QOB.LOG"
LC_ALL=C awk 'BEGIN { srand(8); for (i = 0; i < 300; i++) printf "%c", int(rand() * 256) }' \
    >>"$tmp/garbage/QOB.LOG"
record 08 22 90 GARBAGE-NET >>"$tmp/garbage/QOB.LOG"
tour_log garbage '1 .* 240'

# Days 00, 32, 99, hours 24, 99 and -1 (not added), charges negative and of 7 digits (one
# cut by its column, one pushing the name along), a time of 99:99:99; and two plain records.
{
    record 00 12 100 DAY-00
    record 32 12 100 DAY-32
    record 99 12 100 DAY-99
    record 07 24 100 HOUR-24
    record 07 99 100 HOUR-99
    record 07 12 -9999 NEGATIVE
    record 07 12 ' -99999' NEGATIVE-WIDE
    printf '95/03/07     12:10:00 00:02:00  1234567   SEVEN-DIGITS[03]\r\n'
    printf '95/03/07     12:10:00 00:02:00    1234567   SEVEN-PUSHED[03]\r\n'
    printf '95/03/07     12:10:00 99:99:99       10   LONG-CALL[03]\r\n'
    printf '95/03/07     -1:10:00 -1:-1:-1       10   MINUS-TIMES[03]\r\n'
    record 07 21 240 PLAIN
    record 08 22 90 PLAIN
} >"$tmp/fields/QOB.LOG"
tour_log fields '7 .* 36254'

# 150 different nets in one month, each called twice.
awk 'BEGIN { for (i = 1; i <= 300; i++)
    printf "95/03/%02d     21:10:00 00:02:00    %5d   NET-%03d[03-0000-0000]\r\n",
        1 + i % 28, i, (i - 1) % 150 + 1 }' >"$tmp/nets/QOB.LOG"
tour_log nets '300 .* 45150'

# 1200 calls in one month: more than the window and the browser hold.
awk 'BEGIN { for (i = 0; i < 1200; i++)
    printf "95/03/%02d     %02d:10:00 00:02:00       10   HOSHINO-NET[03-5550-0101]\r\n",
        1 + int(i / 40), i % 24 }' >"$tmp/calls/QOB.LOG"
# The count shows its last three digits, as every count field does.
tour_log calls '200 .* 12000'

# Net names with quotes, brackets, lone lead bytes (at the end of a line, at the 20-byte
# cut, before a bracket), tabs and control bytes.
{
    record 07 21 10 '"QUOTED[NET]"'
    record 07 21 10 '"UNCLOSED[NET'
    record 07 21 10 '[EMPTY'
    record 07 21 10 ']]CLOSE]]'
    record 07 21 10 '"""'
    record 07 21 10 'A"B"C[D]E'
    printf '95/03/07     21:10:00 00:02:00       10   LEAD-AT-END\202\r\n'
    printf '95/03/07     21:10:00 00:02:00       10   NINETEEN-BYTES-HER\202\240TAIL[03]\r\n'
    printf '95/03/07     21:10:00 00:02:00       10   LEAD\237[03]\r\n'
    printf '95/03/07     21:10:00 00:02:00       10   TAB\tAND\001CTRL\033[03]\r\n'
    printf '95/03/07     21:10:00 00:02:00       10   \377\375\340\r\n'
    record 08 22 90 PLAIN
} >"$tmp/names/QOB.LOG"
tour_log names '12 .* 200'

# A folder where the log should be: the file-not-found message.
mkdir "$tmp/folder/QOB.LOG"
run_zuvel "$tmp/folder" "$tmp/folder/s" ""
[ "$status" -eq 1 ] || fail "a folder as the log gave status $status: $(cat "$tmp/err")"
grep -q 'QOB.LOGファイルが見つかりません' "$tmp/out" || fail "no not-found message: $(cat "$tmp/out")"

# A log that cannot be read: found, but every month is empty. Root reads it all the same.
if [ "$(id -u)" -eq 0 ]; then
    echo "skipped: the unreadable log, since root can read it"
else
    record 07 21 240 LOCKED >"$tmp/locked/QOB.LOG"
    chmod 000 "$tmp/locked/QOB.LOG"
    run_zuvel "$tmp/locked" "$tmp/locked/s" "SNAP UP SNAP"
    [ "$status" -eq 0 ] || fail "an unreadable log gave status $status: $(cat "$tmp/err")"
    main_screen "$tmp/locked/s-1.txt"
    main_screen "$tmp/locked/s-2.txt"
fi
exit 0
