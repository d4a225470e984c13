#!/bin/sh
# The report gives the figures the screen shows for the same month and day, in text, JSON
# and CSV; a month the log lacks is an empty report; the DOS options count as on the screen.
# Alerts, the oneline line, billing periods, the previous period to date and the config file.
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

# A log of February 1995 and March 1 to 10: a call a day at 10:00 of DAY minutes and 10 * DAY
# yen, and one at 23:00 of 100 yen on each even day.
mkdir "$tmp/m" "$tmp/conf"
for month in 02 03; do
    last=28
    [ $month = 03 ] && last=10
    for day in $(seq 1 $last); do
        printf '95/%s/%02d     10:00:00 00:%02d:00 %8d   DAY-NET[00-1111-1111]\r\n' \
            $month "$day" "$day" $((10 * day))
        [ $((day % 2)) -eq 0 ] &&
            printf '95/%s/%02d     23:00:00 00:01:00      100   NIGHT-NET[00-2222-2222]\r\n' \
                $month "$day"
    done
done >"$tmp/m/QOB.LOG"
# count FROM TO: "calls seconds yen" of the log's lines from day FROM to day TO (YY/MM/DD).
count() { awk -v from="$1" -v to="$2" '$1 >= from && $1 <= to {
    split($3, t, ":"); calls++; s += t[1] * 3600 + t[2] * 60 + t[3]; yen += $4 }
    END { print calls + 0, s + 0, yen + 0 }' "$tmp/m/QOB.LOG"; }
report() { timeout 60 "$zuvel" --no-config "--mount=C:$tmp/m" "$@"; }
# figures NAME FILE: "calls seconds yen" of the first {"calls" ...} after "NAME": in FILE.
figures() { tr -d ' \n' <"$2" | sed "s/.*\"$1\":\[*{//; s/}.*//" | tr ',' '\n' |
    sed -n 's/^"\(calls\|seconds\|yen\)":\([-0-9]*\)$/\2/p' | tr '\n' ' ' | sed 's/ $//'; }
# money NAME FILE: one number of the money block.
money() { tr -d ' \n' <"$2" | sed 's/.*"money":{//; s/}.*//' | tr ',' '\n' |
    sed -n "s/^\"$1\":\([-0-9]*\)$/\1/p"; }

# The alert against targets above the projection, between the bill and the projection, and
# below the bill; at half of targets the projection passes half of, and does not. One line each.
report --report=1995-03-10 --format=json >"$tmp/m.json" || fail "the report of March 10 failed"
bill=$(money total "$tmp/m.json") projected=$(money projectedBill "$tmp/m.json")
[ "$bill" -lt "$projected" ] || fail "the bill $bill is not below its projection $projected"
for case in "$((projected + 1)) 0 100" "$(((bill + projected) / 2)) 3 100" "$((bill - 1)) 4 100" \
    "$((projected * 2 - 1)) 3 50" "$((projected * 2 + 2)) 0 50"; do
    set -- $case
    alert=--alert
    [ "$3" -ne 100 ] && alert=--alert=$3
    report --report=1995-03-10 $alert -- /M$1 >"$tmp/alert" 2>&1; status=$?
    [ "$status" -eq "$2" ] || fail "$alert with target $1: status $status, not $2"
    word=OK
    [ "$2" -ne 0 ] && word=OVER
    [ "$(cat "$tmp/alert")" = "1995-03-10 bill $bill/$1 yen $((bill * 100 / $1))% projected $projected $word" ] ||
        fail "$alert with target $1: $(cat "$tmp/alert")"
done
# Alone, the alert is of the DOS clock's today.
report --alert --clock=1995-03-10T21:00:00 -- /M$((bill - 1)) >"$tmp/alert"; status=$?
[ "$status" -eq 4 ] && grep -q "^1995-03-10 bill $bill/" "$tmp/alert" ||
    fail "--alert alone: status $status, $(cat "$tmp/alert")"
report --report=1995-03-10 --format=oneline >"$tmp/oneline" || fail "--format=oneline failed"
[ "$(cat "$tmp/oneline")" = "1995-03-10 bill $bill/10000 yen $((bill / 100))% projected $projected OK" ] ||
    fail "--format=oneline: $(cat "$tmp/oneline")"
report --report=1995-03-10 --alert=50 --format=json -- /M$((projected * 2 - 1)) >"$tmp/a.json"
[ $? -eq 3 ] || fail "--alert=50 with --format=json is not status 3"
tr -d ' \n' <"$tmp/a.json" | grep -q '"alert":{"percent":50,"status":3}' ||
    fail "no alert in the JSON report: $(tail -3 "$tmp/a.json")"
for refused in "--report=1995 --alert" "--report=1995 --format=oneline"; do
    report $refused >/dev/null 2>&1
    [ $? -eq 2 ] || fail "$refused is not refused with status 2"
done

# The previous month to the same day (whole for the last day), a billing period from the
# 15th and from the 25th, and the period before to the same day, each as a plain count of
# the log's lines.
[ "$(figures previousToDate "$tmp/m.json")" = "$(count 95/02/01 95/02/10)" ] ||
    fail "previousToDate of March 10: $(figures previousToDate "$tmp/m.json")"
tr -d ' \n' <"$tmp/m.json" | grep -q '"previousToDate":{"from":"1995-02-01","to":"1995-02-10"' ||
    fail "previousToDate's days: $(grep previousToDate "$tmp/m.json")"
set -- $(count 95/02/01 95/02/10)
report --report=1995-03-10 |
    grep -qx "last month to day 10: 1995-02-01 to 1995-02-10, $1 calls, $2 seconds, $3 yen" ||
    fail "no text line of the previous month to date"
report --report=1995-03-31 --format=json >"$tmp/m31.json"
[ "$(figures previousToDate "$tmp/m31.json")" = "$(count 95/02/01 95/02/28)" ] ||
    fail "previousToDate of March 31 is not the whole of February"
for case in "1995-02 15 1995-02-15 1995-03-14 95/02/15 95/03/14 95/01/15 95/02/14" \
    "1995-03 15 1995-03-15 1995-04-14 95/03/15 95/04/14 95/02/15 95/03/14" \
    "1995-03-05 25 1995-02-25 1995-03-24 95/02/25 95/03/24 95/01/25 95/02/02"; do
    set -- $case
    report --report=$1 --cycle-day=$2 --format=json >"$tmp/p.json" ||
        fail "the report $1 from day $2 failed"
    tr -d ' \n' <"$tmp/p.json" | grep -q "\"period\":{\"from\":\"$3\",\"to\":\"$4\"}" ||
        fail "$1 from day $2: $(grep '"period"' "$tmp/p.json")"
    [ "$(figures total "$tmp/p.json")" = "$(count $5 $6)" ] ||
        fail "$1 from day $2: total $(figures total "$tmp/p.json"), not $(count $5 $6)"
    [ "$(figures previousToDate "$tmp/p.json")" = "$(count $7 $8)" ] ||
        fail "$1 from day $2: the period before $(figures previousToDate "$tmp/p.json")"
done
report --report=1995 --cycle-day=15 --format=json | tr -d ' \n' |
    grep -q "\"month\":\"1995-02\",\"calls\":$(count 95/02/15 95/03/14 | cut -d' ' -f1)," ||
    fail "the year report's period of February from the 15th"

# The config file: the log and the tail words come from it, the command line's /M wins; an
# unknown key is refused naming the file and the line.
printf '# a config file\nlog = %s\n\n  tail = /M20000 /T5  \n' "$tmp/m/QOB.LOG" >"$tmp/conf/config"
timeout 60 "$zuvel" --config="$tmp/conf/config" --report=1995-03 --format=json >"$tmp/c.json" ||
    fail "the report with --config failed"
grep -q '"monthlyTarget": 20000, "basicCharge": 5000, "taxRate": 5' "$tmp/c.json" ||
    fail "the config file's tail was not used: $(grep settings "$tmp/c.json")"
mkdir "$tmp/zuvel" && cp "$tmp/conf/config" "$tmp/zuvel/config"
XDG_CONFIG_HOME=$tmp timeout 60 "$zuvel" --report=1995-03 --format=json -- /M30000 >"$tmp/c.json" ||
    fail "the report with the default config file failed"
grep -q '"monthlyTarget": 30000, "basicCharge": 5000, "taxRate": 5' "$tmp/c.json" ||
    fail "the command line's /M did not win: $(grep settings "$tmp/c.json")"
[ "$(figures total "$tmp/c.json")" = "$(count 95/03/01 95/03/31)" ] ||
    fail "the config file's log was not the one read"
printf 'colour = blue\n' >>"$tmp/zuvel/config"
XDG_CONFIG_HOME=$tmp "$zuvel" --report=1995-03 >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] && grep -q "$tmp/zuvel/config:5: unknown key \"colour\"" "$tmp/err" ||
    fail "an unknown key is not refused naming file and line: $(cat "$tmp/err")"
XDG_CONFIG_HOME=$tmp "$zuvel" --no-config "--mount=C:$tmp/m" --report=1995-03 >/dev/null ||
    fail "--no-config still read the config file"
"$zuvel" --config="$tmp/none" --report=1995-03 >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing --config file is not status 2"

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
