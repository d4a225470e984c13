#!/bin/sh
# zuvel-csv2log: call records in CSV become an access log (Shift-JIS, CR LF, in date order)
# that ZUVEL tallies to the CSV's own totals; bad rows are reported with their line numbers
# and nothing is written; an existing log is kept unless --force is given.
# Usage: sh csv2log.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
convert=$2/zuvel-csv2log
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$tmp/c"

# A header after a byte-order mark, quoted fields (one with a comma, one a number), H:MM:SS
# and plain-second durations, start times with and without seconds, rows out of order, one
# row of April. May: 5 calls; 45 + 600 + 3723 + 1112 + 7200 = 12680 s = 3 h 31 min 20 s;
# 10 + 30 + 420 + 240 + 1500 = 2200 yen.
printf '\357\273\277date,start,duration,charge,net,phone\r\n' >"$tmp/calls.csv"
cat >>"$tmp/calls.csv" <<'EOF'
1997-05-20,23:10:05,0:18:32,240,SAMPLE-NET,03-0000-0000
1997/05/03,08:00,600,30,"Kumo, Net",045-000-0000

1997-05-03,21:15:00,1:02:03,"420",さくらネット,"052-000-0000"
1997-04-30,22:00:00,90,10,SAMPLE-NET,03-0000-0000
1997-05-31, 06:59:59 ,2:00:00,1500,"SAMPLE-NET",03-0000-0000
1997-05-03,07:30,45,10,"Kumo, Net",045-000-0000
EOF
"$convert" "$tmp/calls.csv" "$tmp/c/QOB.LOG" >"$tmp/out" 2>"$tmp/err" ||
    fail "the converter failed: $(cat "$tmp/err")"
{
    printf '97/04/30     22:00:00 00:01:30       10   SAMPLE-NET[03-0000-0000]\r\n'
    printf '97/05/03     07:30:00 00:00:45       10   Kumo, Net[045-000-0000]\r\n'
    printf '97/05/03     08:00:00 00:10:00       30   Kumo, Net[045-000-0000]\r\n'
    printf '97/05/03     21:15:00 01:02:03      420   \202\263\202\255\202\347\203l\203b\203g[052-000-0000]\r\n'
    printf '97/05/20     23:10:05 00:18:32      240   SAMPLE-NET[03-0000-0000]\r\n'
    printf '97/05/31     06:59:59 02:00:00     1500   SAMPLE-NET[03-0000-0000]\r\n'
} >"$tmp/expected"
cmp -s "$tmp/expected" "$tmp/c/QOB.LOG" || fail "the log is not as expected: $(od -c "$tmp/c/QOB.LOG")"

# ZUVEL's month view (HELP) on the last day of May: the bill line "month's charge" (row 5,
# columns 72..77) and the month's total row 22: calls (48..50), time (67..70), yen (72..77).
timeout 60 "$zuvel" --display=none "--mount=C:$tmp/c" --clock=1997-05-31T12:00:00 --keys=HELP \
    "--screen=$tmp/s" >/dev/null 2>&1 </dev/null || fail "zuvel failed on the converted log"
charge=$(sed -n 6p "$tmp/s.txt" | cut -c73-78)
[ "$charge" = "  2200" ] || fail "the month's charge reads '$charge'"
total=$(sed -n 23p "$tmp/s.txt" | sed 's/^.*合計//')  # from column 47 on
calls=$(echo "$total" | cut -c2-4) time=$(echo "$total" | cut -c21-24)
yen=$(echo "$total" | cut -c26-31)
[ "$calls $time $yen" = "  5  331   2200" ] ||
    fail "the month's total row reads '$calls $time $yen': $total"

# Bad rows, the first one too (it is no header): each reported with its line number, the
# good one not; nothing written.
cat >"$tmp/bad.csv" <<'EOF'
May 1 1997,10:00,60,10,NET,1
1997-02-29,10:00,60,10,NET,1
1997-05-01,10:00,1:75:00,10,NET,1
1997-05-01,10:00,60,10,NET
1997-05-01,10:00,60,10,NET,1
1997-05-01,24:00,60,10,NET,1
1997-05-01,10:00,60,1.5,NET,1
1997-05-01,10:00,60,10,"NET[2]",1
1997-05-01,10:00,60,10,"NET,1
1997-05-01,10:00,60,10,A NAME OF MORE THAN TWENTY BYTES,1
EOF
"$convert" "$tmp/bad.csv" "$tmp/bad.log" >/dev/null 2>"$tmp/err"; status=$?
[ "$status" -eq 1 ] || fail "bad rows gave status $status"
[ -e "$tmp/bad.log" ] && fail "a log was written despite bad rows"
lines=$(sed -n 's/^.*bad\.csv:\([0-9]*\):.*$/\1/p' "$tmp/err" | tr '\n' ' ')
[ "$lines" = "1 2 3 4 6 7 8 9 10 " ] || fail "bad rows reported on lines '$lines': $(cat "$tmp/err")"

# An existing log is kept without --force, replaced with it.
printf 'keep\r\n' >"$tmp/old.log"
"$convert" "$tmp/calls.csv" "$tmp/old.log" >/dev/null 2>"$tmp/err"; status=$?
[ "$status" -eq 1 ] || fail "an existing log gave status $status"
[ "$(cat "$tmp/old.log")" = "$(printf 'keep\r')" ] || fail "an existing log was overwritten"
grep -q -- --force "$tmp/err" || fail "the refusal does not mention --force: $(cat "$tmp/err")"
"$convert" --force "$tmp/calls.csv" "$tmp/old.log" >/dev/null 2>&1 || fail "--force failed"
cmp -s "$tmp/expected" "$tmp/old.log" || fail "--force did not write the log"

"$convert" "$tmp/calls.csv" >/dev/null 2>&1; status=$?
[ "$status" -eq 2 ] || fail "a missing argument gave status $status"
exit 0
