#!/bin/sh
# The report gives the figures the screen shows for the same month and day, in text, JSON
# and CSV; a month the log lacks is an empty report; the DOS options count as on the screen.
# Names reach no terminal's or spreadsheet's control; output that cannot be written is an
# error.
# Usage: sh report.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# An invented March 1995: three nets, day and night calls, a Sunday (the 5th).
printf '%s\r\n' \
    '95/02/28     10:00:00 00:10:00      100   OTHER-MONTH[00-0000-0000]' \
    '95/03/01     08:30:00 00:18:32      240   ALPHA-NET[00-1111-1111]' \
    '95/03/01     23:41:05 00:05:00       40   BETA-NET[00-2222-2222]' \
    '95/03/05     12:00:00 01:00:00      600   ALPHA-NET[00-1111-1111]' \
    '95/03/07     07:15:00 00:30:00      150   GAMMA "NET"[00-3333]' \
    '95/03/07     21:30:00 00:02:10       20   BETA-NET[00-2222-2222]' \
    >"$tmp/QOB.LOG"
cp "$tmp/QOB.LOG" "$tmp/before"

timeout 60 "$zuvel" --display=none "--mount=C:$tmp" --clock=1995-03-07T22:00:00 \
    "--screen=$tmp/s" -- /t5 C:QOB.LOG 2>/dev/null || fail "the screen run failed"
timeout 60 "$zuvel" "--mount=C:$tmp" --report=1995-03-07 --format=json -- /t5 C:QOB.LOG \
    >"$tmp/r.json" || fail "the JSON report failed"

# cell ROW COL WIDTH: the text screen's cells, blanks removed.
cell() { sed -n "$(($1 + 1))p" "$tmp/s.txt" | cut -c"$(($2 + 1))-$(($2 + $3))" | tr -d ' '; }
# json FIELD: one number of the money block.
json() { tr -d ' \n' <"$tmp/r.json" | sed 's/.*"money":{//' | tr ',' '\n' |
    sed -n "s/^\"$1\":\([-0-9]*\).*/\1/p"; }

for pair in callBudget:4:51 dailyAllowance:5:51 balance:6:51 perRemainingDay:7:51 \
    projectedBill:3:72 monthCharge:5:72 tax:6:72 total:7:72; do
    name=${pair%%:*} rest=${pair#*:}
    row=${rest%%:*} col=${rest#*:}
    screen=$(cell "$row" "$col" 6) report=$(json "$name")
    [ -n "$report" ] && [ "$screen" = "$report" ] ||
        fail "$name: the screen shows '$screen', the report says '$report'"
done
grep -q '"schema": "zuvel-report/1"' "$tmp/r.json" || fail "no schema in the JSON report"
grep -q '"taxRate": 5' "$tmp/r.json" || fail "the /T5 option did not reach the report"
grep -q '"name": "GAMMA \\"NET\\""' "$tmp/r.json" || fail "a quoted net name is not escaped"
# The month's total: 5 calls of March, the February call left out.
tr -d ' \n' <"$tmp/r.json" | grep -q '"total":\[{"calls":5,"seconds":6942,"yen":1050}' ||
    fail "wrong month total in $(cat "$tmp/r.json")"

timeout 60 "$zuvel" "--mount=C:$tmp" --report=1995-03 --format=csv >"$tmp/r.csv" ||
    fail "the CSV report failed"
head -1 "$tmp/r.csv" | grep -q '^section,key,name,calls,seconds,yen,' || fail "no CSV header"
grep -q '^day,5,,1,3600,600,0,0,0,1,3600,600,,,' "$tmp/r.csv" ||
    fail "the Sunday's call is not in the cheap band: $(grep '^day,5,' "$tmp/r.csv")"
grep -q '^money,perRemainingDay,,,,,' "$tmp/r.csv" ||
    fail "the month's last day still has a per-remaining-day figure"

timeout 60 "$zuvel" "--mount=C:$tmp" --report=2001-01 >"$tmp/empty.txt" ||
    fail "a month not in the log is an error"
grep -q 'month .* 0 .* 0 .* 0' "$tmp/empty.txt" || fail "the empty month is not empty"

cmp -s "$tmp/QOB.LOG" "$tmp/before" || fail "the log was changed"

# A log whose names would speak to the terminal (a window title, a bell) or to a spreadsheet.
mkdir "$tmp/hostile"
printf '%s\r\n' \
    "95/03/07     21:30:00 00:02:10       20   $(printf '\033]0;OWNED\007')NET[00-2222-2222]" \
    '95/03/07     22:30:00 00:01:10       20   =HYPERLINK("x")[00-2222-2222]' \
    >"$tmp/hostile/QOB.LOG"
for format in text csv; do
    timeout 60 "$zuvel" "--mount=C:$tmp/hostile" --report=1995-03-07 --format=$format \
        >"$tmp/h.$format" || fail "the $format report on hostile names failed"
    ! cat -A "$tmp/h.$format" | grep -q '\^\[\|\^G' ||
        fail "control bytes in the $format report: $(cat -A "$tmp/h.$format" | grep '\^\[\|\^G')"
    grep -q '?]0;OWNED?NET' "$tmp/h.$format" || fail "the $format report lost the name"
done
grep -q "^net,[0-9],\"'=HYPERLINK(\"\"x\"\")\"," "$tmp/h.csv" ||
    fail "the formula name is not guarded: $(grep '^net' "$tmp/h.csv")"

# Output that cannot be written is an error; a reader that goes away is not.
for out in /dev/full closed; do
    if [ $out = closed ]; then
        timeout 60 "$zuvel" "--mount=C:$tmp" --report=1995-03 >&- 2>"$tmp/err"
    else
        timeout 60 "$zuvel" "--mount=C:$tmp" --report=1995-03 >$out 2>"$tmp/err"
    fi
    status=$?
    [ $status -eq 1 ] || fail "a report to $out gave status $status"
    [ "$(grep -c '^zuvel: the report cannot be written' "$tmp/err")" -eq 1 ] ||
        fail "a report to $out: stderr: $(cat "$tmp/err")"
done
{
    timeout 60 "$zuvel" "--mount=C:$tmp" --report=1995 --format=json 2>"$tmp/err"
    echo $? >"$tmp/status"
} | true
status=$(cat "$tmp/status")
[ "$status" -eq 0 ] || [ "$status" -eq 141 ] || fail "a reader gone gave status $status"
[ ! -s "$tmp/err" ] || fail "a reader gone: stderr: $(cat "$tmp/err")"
exit 0
