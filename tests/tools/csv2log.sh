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
# signs, 円, thousands commas, M:SS and plain minutes under a header in minutes, Japanese
# column names in an order of their own. Both convert to the same log, and ZUVEL's month
# report totals what the CSV says: 5 calls, 1112 + 3723 + 754 + 60 + 45 = 5694 s,
# 240 + 240 + 1240 + 10 + 20 = 1750 yen.
cat >"$tmp/jp.csv" <<'EOF'
料金,相手先,日付,通話時間(分:秒),開始時刻,電話番号
¥240,ニフティサーブ,2024-02-10,18:32,21:00,03-0000-0000
240円,ゼロネット,2024-02-11,62:03,22:00,06-0000-0000
"1,240",ゼロネット,2024-02-29,12:34,23:59:59,06-0000-0000
￥10,さくら,2024-02-01,1,00:00,052-000-0000
20,さくら,2024-02-01,0:45,00:01,052-000-0000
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
# a month key in the name, a line earlier than the one before, half a character before the
# line end), and names whose second bytes are 5Bh are not, nor two calls of the same second;
# a line ending in LF alone is read as ZUVEL reads CR LF, which a note says.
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
[ "$lines" = "2 3 4 5 6 7 10 " ] || fail "--check named lines '$lines': $(cat "$tmp/check")"
grep -q 'note: 1 lines end in LF alone' "$tmp/check" || fail "no note of the LF line: $(cat "$tmp/check")"

# A log with LF line ends reads as the same log with CR LF: ZUVEL's report is the same, and
# --check (from standard input too) says so in a note, status 0.
mkdir "$tmp/lf"
tr -d '\r' <"$tmp/u/QOB.LOG" >"$tmp/lf/QOB.LOG"
"$zuvel" --report=2024-02 --format=csv "--log=$tmp/lf/QOB.LOG" >"$tmp/report-lf.csv" 2>&1 ||
    fail "the report on the LF log: $(cat "$tmp/report-lf.csv")"
sed 's/QOB\.LOG.*//' "$tmp/report.csv" >"$tmp/a" && sed 's/QOB\.LOG.*//' "$tmp/report-lf.csv" >"$tmp/b"
cmp -s "$tmp/a" "$tmp/b" || fail "the LF log reports otherwise: $(diff "$tmp/a" "$tmp/b")"
"$convert" --check - <"$tmp/lf/QOB.LOG" >"$tmp/check" || fail "--check of the LF log: $(cat "$tmp/check")"
grep -q 'note: 5 lines end in LF alone' "$tmp/check" || fail "--check's note: $(cat "$tmp/check")"

# --check names a record that begins further after the one before than the tally reaches
# (a 230-byte telephone number), and a control byte in a name, shown as \xHH; it refuses
# what is not a regular file (a FIFO would never end) at once.
phone=$(printf '%0230d' 0)
{
    printf '95/03/01     10:00:00 00:01:00       10   A[%s]\r\n' "$phone"
    printf '95/03/02     10:00:00 00:01:00       10   A[1]\r\n'
    printf '95/04/02     10:00:00 00:01:00       10   A\033]0;x\007[1]\r\n'
} >"$tmp/far.log"
"$convert" --check "$tmp/far.log" >"$tmp/check"; status=$?
[ "$status" -eq 1 ] || fail "--check of a far record gave status $status"
grep -q 'far\.log:2: begins 277 bytes after the record before it, beyond the 251' "$tmp/check" ||
    fail "--check on the far record: $(cat "$tmp/check")"
grep -q 'far\.log:3: .*control byte \\x1B' "$tmp/check" || fail "--check on ESC: $(cat "$tmp/check")"
mkfifo "$tmp/fifo"
for what in "--check $tmp/fifo" "--check /dev/zero" "$tmp/fifo $tmp/fifo.log" "$tmp $tmp/dir.log"; do
    # shellcheck disable=SC2086
    timeout 10 "$convert" $what >/dev/null 2>"$tmp/err"; status=$?
    [ "$status" -eq 1 ] && grep -q 'is not a regular file' "$tmp/err" ||
        fail "$what gave status $status: $(cat "$tmp/err")"
done

# The forms of bills: each of the same three calls of December 2026 (1112 + 600 + 3723 =
# 5435 s, 240 + 40 + 1200 = 1480 yen) converts to a log whose month report has those totals.
bill() {
    case $1 in
    kanji) echo 'date,time,duration,charge,name,phone'
        echo '2026年12月1日,21:15,1112,240,さくらネット,052-000-0000'
        echo '2026年12月15日,08:00,600,40,SAMPLE-NET,03-0000-0000'
        echo '2026年12月31日,23:59:59,1:02:03,1200,SAMPLE-NET,03-0000-0000' ;;
    era) echo 'date,time,duration,charge,name,phone'
        echo '令和8年12月1日,21:15,1112,240,さくらネット,052-000-0000'
        echo 'R8.12.15,08:00,600,40,SAMPLE-NET,03-0000-0000'
        echo 'R8/12/31,23:59:59,1:02:03,1200,SAMPLE-NET,03-0000-0000' ;;
    slashes) echo '2026/12/1,21:15,1112,240,さくらネット,052-000-0000'
        echo '2026/12/15,8:00,600,40,SAMPLE-NET,03-0000-0000'
        echo '2026/12/31,23:59:59,1:02:03,1200,SAMPLE-NET,03-0000-0000' ;;
    totals) echo 'date,time,duration,charge,name,phone'
        echo '2026-12-01,21:15,1112,240,さくらネット,052-000-0000'
        echo '2026-12-15,08:00,600,40,SAMPLE-NET,03-0000-0000'
        echo '2026-12-31,23:59:59,1:02:03,1200,SAMPLE-NET,03-0000-0000'
        echo ',,5435,"1,480",,'
        echo '合計,,5435,"1,480",,' ;;
    decimals) echo 'date,time,duration,charge,name,phone'
        echo '2026-12-01,21:15,1112,240.00,さくらネット,052-000-0000'
        echo '2026-12-15,08:00,600,¥40.00,SAMPLE-NET,03-0000-0000'
        echo '2026-12-31,23:59:59,1:02:03,"1,200.00",SAMPLE-NET,03-0000-0000' ;;
    semicolons) echo 'date;time;duration;charge;name;phone'
        echo '2026-12-01;21:15;1112;240;さくらネット;052-000-0000'
        echo '2026-12-15;08:00;600;40;"SAMPLE;NET";03-0000-0000'
        echo '2026-12-31;23:59:59;1:02:03;"1,200";"SAMPLE;NET";03-0000-0000' ;;
    tabs) printf '%s\t%s\t%s\t%s\t%s\t%s\n' date time duration charge name phone \
        2026-12-01 21:15 1112 240 さくらネット 052-000-0000 \
        2026-12-15 08:00 600 40 'SAMPLE NET' 03-0000-0000 \
        2026-12-31 23:59:59 1:02:03 1,200 'SAMPLE NET' 03-0000-0000 ;;
    japanese) echo '料金,通話先,利用日,利用時間(分:秒),時刻,相手先番号'
        echo '240円,さくらネット,2026年12月1日,18:32,21:15,052-000-0000'
        echo '￥40,SAMPLE-NET,2026/12/15,10,08:00,03-0000-0000'
        echo '"1,200",SAMPLE-NET,令和8年12月31日,62:03,23:59:59,03-0000-0000' ;;
    english) echo 'Amount,NET,Date,Start,Duration'
        echo '240,さくらネット,2026-12-01,21:15,1112'
        echo '40,SAMPLE-NET,2026-12-15,08:00,600'
        echo '1200,SAMPLE-NET,2026-12-31,23:59:59,1:02:03' ;;
    esac
}
# The month's "calls seconds yen" in ZUVEL's JSON report of the log converted from $1
# (further arguments: the converter's options).
month_totals() {
    csv=$1
    shift
    rm -rf "$tmp/m" && mkdir "$tmp/m"
    "$convert" "$@" "$csv" "$tmp/m/QOB.LOG" >/dev/null 2>"$tmp/err" || fail "$csv: $(cat "$tmp/err")"
    "$zuvel" --report=2026-12 --format=json "--log=$tmp/m/QOB.LOG" >"$tmp/report.json" 2>"$tmp/err" ||
        fail "the report of $csv: $(cat "$tmp/err")"
    sed -n 's/^  "total": \[{"calls": \([0-9]*\), "seconds": \([0-9]*\), "yen": \([0-9]*\)}.*/\1 \2 \3/p' \
        "$tmp/report.json"
}
for form in kanji era slashes totals decimals semicolons tabs japanese english; do
    bill $form >"$tmp/$form.csv"
    got=$(month_totals "$tmp/$form.csv")
    [ "$got" = "3 5435 1480" ] || fail "the $form bill reports '$got': $(cat "$tmp/m/QOB.LOG")"
done
iconv -f UTF-8 -t CP932 "$tmp/japanese.csv" >"$tmp/japanese-sjis.csv" || fail "iconv"
got=$(month_totals "$tmp/japanese-sjis.csv")
[ "$got" = "3 5435 1480" ] || fail "the Shift-JIS bill reports '$got'"
rm -rf "$tmp/m" && mkdir "$tmp/m"
cat "$tmp/english.csv" | "$convert" - "$tmp/m/QOB.LOG" >"$tmp/out" 2>"$tmp/err" ||
    fail "- from a pipe: $(cat "$tmp/err")"
"$zuvel" --report=2026-12 --format=json "--log=$tmp/m/QOB.LOG" | grep -q '"total": \[{"calls": 3, "seconds": 5435, "yen": 1480}' ||
    fail "the bill from a pipe: $(cat "$tmp/m/QOB.LOG")"

# The rows passed over are named on stderr with their lines, the calls written counted,
# status 0; a charge of 40.50 is refused with its row, status 1, nothing written.
"$convert" "$tmp/totals.csv" "$tmp/totals.log" >"$tmp/out" 2>"$tmp/err" || fail "the totals bill"
[ "$(sed -n 's/^.*totals\.csv:\([0-9]*\): passed over.*$/\1/p' "$tmp/err" | tr '\n' ' ')" = "5 6 " ] ||
    fail "the rows passed over: $(cat "$tmp/err")"
grep -q "totals\.csv:6: passed over: a totals row ('合計')" "$tmp/err" || fail "合計: $(cat "$tmp/err")"
grep -q '^3 calls written' "$tmp/out" || fail "the count of calls: $(cat "$tmp/out")"
sed 's/240\.00/40.50/' "$tmp/decimals.csv" >"$tmp/half.csv"
"$convert" "$tmp/half.csv" "$tmp/half.log" >/dev/null 2>"$tmp/err"; status=$?
[ "$status" -eq 1 ] || fail "40.50 yen gave status $status"
grep -q "half\.csv:2: charge '40.50'" "$tmp/err" || fail "40.50 yen: $(cat "$tmp/err")"
[ -e "$tmp/half.log" ] && fail "a log was written despite 40.50 yen"

# A date with its year last is refused with the option that reads it, which takes it;
# --columns names the columns of a file without a header (or of one with other names,
# whose header row is passed over); a header that lacks a column names the one it lacks.
printf '12/01/2026,21:15,1112,240,A,1\n' >"$tmp/mdy.csv"
"$convert" "$tmp/mdy.csv" "$tmp/mdy.log" >/dev/null 2>"$tmp/err" && fail "12/01/2026 was taken"
grep -q -- '--date-order=ymd|mdy|dmy' "$tmp/err" || fail "12/01/2026: $(cat "$tmp/err")"
"$convert" --date-order mdy "$tmp/mdy.csv" "$tmp/mdy.log" >/dev/null 2>&1 || fail "--date-order mdy"
[ "$(cut -c1-8 "$tmp/mdy.log")" = "26/12/01" ] || fail "--date-order=mdy: $(cat "$tmp/mdy.log")"
printf 'Yen,Who,Day,From,Seconds,Tel\n240,A,2026-12-01,21:15,1112,1\n' >"$tmp/named.csv"
"$convert" "$tmp/named.csv" "$tmp/named.log" >/dev/null 2>"$tmp/err" && fail "a header without names was taken"
grep -q 'no column names the date' "$tmp/err" || fail "the header without names: $(cat "$tmp/err")"
"$convert" --columns=charge,name,date,time,duration,phone "$tmp/named.csv" "$tmp/named.log" >/dev/null 2>"$tmp/err" ||
    fail "--columns: $(cat "$tmp/err")"
cmp -s "$tmp/named.log" "$tmp/mdy.log" || fail "--columns gave: $(cat "$tmp/named.log")"

# A name keeps its trailing blanks ("A " and "A" are two nets to ZUVEL); a control byte in
# a name is refused and shown as \xHH, a long field cut; a line over 4096 bytes and a field
# over 1024 are refused with their line and the limit.
printf '2026-12-01,21:15,1112,240,"A ",1\n2026-12-02,21:15,1112,240,  B  ,1\n' >"$tmp/blanks.csv"
"$convert" "$tmp/blanks.csv" "$tmp/blanks.log" >/dev/null 2>&1 || fail "names with blanks"
[ "$(cut -c43- "$tmp/blanks.log" | tr '\r\n' '|')" = "A [1]||B  [1]||" ] ||
    fail "the names' blanks: $(cut -c43- "$tmp/blanks.log")"
long=$(printf '%0300d' 0)
printf '2026-12-01,21:15,1112,240,"A\033]0;x\007",1\n2026-12-01,21:15,1112,240,N%s,1\n' "$long" >"$tmp/ctl.csv"
"$convert" "$tmp/ctl.csv" "$tmp/ctl.log" >/dev/null 2>"$tmp/err"; status=$?
[ "$status" -eq 1 ] || fail "a control byte in a name gave status $status"
grep -q "ctl\.csv:1: net name 'A\\\\x1B\]0;x\\\\x07' holds a control byte" "$tmp/err" ||
    fail "the control bytes: $(cat -A "$tmp/err")"
grep -q "$(printf '\033')" "$tmp/err" && fail "an ESC reached stderr"
grep -q "ctl\.csv:2: net name 'N0\{76\}\.\.\.' is longer" "$tmp/err" || fail "the long name: $(cat "$tmp/err")"
{ echo 'date,time,duration,charge,name,phone'; printf '2026-12-01,21:15,1112,240,A,%04097d\n' 0; } >"$tmp/line.csv"
"$convert" "$tmp/line.csv" "$tmp/line.log" >/dev/null 2>"$tmp/err"; status=$?
[ "$status" -eq 1 ] && grep -q 'line\.csv:2: the line is longer than 4096 bytes' "$tmp/err" ||
    fail "a long line gave status $status: $(cat "$tmp/err")"
printf '2026-12-01,21:15,1112,240,A,%01025d\n' 0 >"$tmp/field.csv"
"$convert" "$tmp/field.csv" "$tmp/field.log" >/dev/null 2>"$tmp/err"; status=$?
[ "$status" -eq 1 ] && grep -q 'field\.csv:1: field 6 is longer than 1024 bytes' "$tmp/err" ||
    fail "a long field gave status $status: $(cat "$tmp/err")"
exit 0
