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
# What bills and spreadsheets in Japan write, in UTF-8 and the same in Shift-JIS (CP932):
# names whose Shift-JIS bytes hold 5Bh ("[") as a second byte (ニフティサーブ, ゼロネット), yen
# signs, 円, thousands commas, M:SS and plain minutes under a header in minutes. Both convert
# to the same log, and ZUVEL's month report totals what the CSV says: 5 calls,
# 1112 + 3723 + 754 + 60 + 45 = 5694 s, 240 + 240 + 1240 + 10 + 20 = 1750 yen.
cat >"$tmp/jp.csv" <<'EOF'
日付,開始,通話時間(分:秒),料金,ネット,電話番号
2024-02-10,21:00,18:32,¥240,ニフティサーブ,03-0000-0000
2024-02-11,22:00,62:03,240円,ゼロネット,06-0000-0000
2024-02-29,23:59:59,12:34,"1,240",ゼロネット,06-0000-0000
2024-02-01,00:00,1,￥10,さくら,052-000-0000
2024-02-01,00:01,0:45,20,さくら,052-000-0000
EOF
iconv -f UTF-8 -t CP932 "$tmp/jp.csv" >"$tmp/jp-sjis.csv" || fail "iconv"
mkdir "$tmp/u" "$tmp/s"
"$convert" "$tmp/jp.csv" "$tmp/u/QOB.LOG" >/dev/null 2>"$tmp/err" || fail "the UTF-8 CSV: $(cat "$tmp/err")"
"$convert" "$tmp/jp-sjis.csv" "$tmp/s/QOB.LOG" >/dev/null 2>"$tmp/err" ||
    fail "the Shift-JIS CSV: $(cat "$tmp/err")"
cmp -s "$tmp/u/QOB.LOG" "$tmp/s/QOB.LOG" || fail "the two encodings give different logs"
"$zuvel" --report=2024-02 --format=csv "--mount=C:$tmp/u" >"$tmp/report.csv" 2>"$tmp/err" ||
    fail "the report on the converted log: $(cat "$tmp/err")"
grep -q '^day,0,,5,5694,1750,' "$tmp/report.csv" || fail "the month's totals: $(grep '^day,0,' "$tmp/report.csv")"
grep -q 'ニフティサーブ' "$tmp/report.csv" || fail "the net ニフティサーブ is not in the report"

# Durations in 分 and 秒, and the forms that stay refused: H:MM or M:SS without a header that
# says minutes, 75 seconds after minutes, a comma that does not part thousands.
cat >"$tmp/units.csv" <<'EOF'
date,start,duration,charge,net,phone
2024-03-01,10:00,18分32秒,10,A,1
2024-03-01,11:00,1時間2分3秒,10,A,1
2024-03-01,12:00,18:32,10,A,1
2024-03-01,13:00,2分75秒,10,A,1
2024-03-01,14:00,10,"12,40",A,1
EOF
"$convert" "$tmp/units.csv" "$tmp/units.log" >/dev/null 2>"$tmp/err"
lines=$(sed -n 's/^.*units\.csv:\([0-9]*\):.*$/\1/p' "$tmp/err" | tr '\n' ' ')
[ "$lines" = "4 5 6 " ] || fail "units: bad rows on lines '$lines': $(cat "$tmp/err")"
sed -n 1,3p "$tmp/units.csv" >"$tmp/units-good.csv"
"$convert" "$tmp/units-good.csv" "$tmp/units.log" >/dev/null 2>&1 || fail "18分32秒 and 1時間2分3秒"
[ "$(cut -c23-30 "$tmp/units.log" | tr '\n' ' ')" = "00:18:32 01:02:03 " ] ||
    fail "the durations: $(cat "$tmp/units.log")"

# No calls is an error, not an empty log; --help is an answer.
echo 'date,start,duration,charge,net,phone' >"$tmp/none.csv"
"$convert" "$tmp/none.csv" "$tmp/none.log" >/dev/null 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a CSV without calls gave status $status"
[ -e "$tmp/none.log" ] && fail "a log was written of no calls"
"$convert" --help | grep -q '^usage: zuvel-csv2log' || fail "--help"

# --check: a written log is clean; each line ZUVEL would misread is named with its number
# (a date that does not exist, a slipped column, an hour of 25, a charge not right-aligned,
# a month key in the name, a line earlier than the one before, a lone LF, half a character
# before the line end), and names whose second bytes are 5Bh are not.
"$convert" --check "$tmp/u/QOB.LOG" >"$tmp/check" || fail "--check on a clean log: $(cat "$tmp/check")"
{
    printf '24/02/01     00:00:01 00:00:01       10   A[1]\r\n'
    printf '24/02/30     00:00:01 00:00:01       10   A[1]\r\n'
    printf '24/02/01    00:00:01 00:00:01       10   A[1]\r\n'
    printf '24/02/01     25:00:01 00:00:01       10   A[1]\r\n'
    printf '24/02/01     00:00:01 00:00:01    10      A[1]\r\n'
    printf '24/02/01     00:00:01 00:00:01       10   A 24/02/ B[1]\r\n'
    printf '24/01/31     00:00:01 00:00:01       10   A[1]\r\n'
    printf '24/02/02     00:00:01 00:00:01       10   \203[\203[[1]\r\n'
    printf '24/02/02     00:00:01 00:00:01       10   A[1]\n'
    printf '24/02/02     00:00:01 00:00:01       10   A[\203\r\n'
} >"$tmp/hand.log"
"$convert" --check "$tmp/hand.log" >"$tmp/check"; status=$?
[ "$status" -eq 1 ] || fail "--check of a bad log gave status $status"
lines=$(sed -n 's/^.*hand\.log:\([0-9]*\):.*$/\1/p' "$tmp/check" | tr '\n' ' ')
[ "$lines" = "2 3 4 5 6 7 9 10 " ] || fail "--check named lines '$lines': $(cat "$tmp/check")"
exit 0
