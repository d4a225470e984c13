#!/bin/sh
# zuvel-sample: an invented log in the record layout, CR LF, in date order, ending on the end
# date and starting about three years before it; the same arguments give the same bytes.
# Usage: sh sample.sh PATH-TO-ZUVEL BUILD-DIR
sample=$2/zuvel-sample
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$sample" --end=1998-03-07 "--out=$tmp/a.log" >/dev/null || fail "zuvel-sample failed"
"$sample" --end=1998-03-07 "--out=$tmp/b.log" >/dev/null || fail "zuvel-sample failed"
cmp -s "$tmp/a.log" "$tmp/b.log" || fail "two runs with the same arguments differ"
"$sample" --end=1998-03-07 --seed=7 "--out=$tmp/c.log" >/dev/null || fail "zuvel-sample failed"
cmp -s "$tmp/a.log" "$tmp/c.log" && fail "another seed gave the same log"

# Every line: CR LF, fixed columns; dates never go back; the first and last dates.
LC_ALL=C awk '
    { if (substr($0, length($0)) != "\r") { print "line " NR " does not end in CR LF"; bad = 1; exit } }
    $0 !~ /^[0-9][0-9]\/[0-1][0-9]\/[0-3][0-9]     [0-2][0-9]:[0-5][0-9]:[0-5][0-9] [0-9][0-9]:[0-5][0-9]:[0-5][0-9]    [ 0-9][ 0-9][ 0-9][ 0-9][0-9]   [^[]+\[[-0-9]+\]\r$/ {
        print "line " NR " is not a record: " $0; bad = 1; exit }
    { d = substr($0, 1, 8); y = substr(d, 1, 2) < 80 ? "20" : "19"; key = y d substr($0, 14, 8)
      if (key < last) { print "line " NR " goes back in time"; bad = 1; exit }
      last = key; if (NR == 1) first = d }
    END { if (bad) exit 1
          if (first != "95/03/08") { print "first date " first; exit 1 }
          if (substr(last, 3, 8) != "98/03/07") { print "last date " substr(last, 3, 8); exit 1 } }
' "$tmp/a.log" || fail "the log is not as it should be"

"$sample" --end=2026-12-21 --size=300000 "--out=$tmp/s.log" >/dev/null || fail "--size failed"
size=$(wc -c <"$tmp/s.log")
[ "$size" -ge 290000 ] && [ "$size" -le 320000 ] || fail "--size=300000 gave $size bytes"
tail -n 1 "$tmp/s.log" | grep -q '^26/12/21' || fail "the sized log does not end on the end date"

# A month at the usual pace costs what a user would pay, under the default target of 10000
# yen: every whole month of the log between 4000 and 9000 yen (the first and last are cut).
LC_ALL=C awk '{ yen[substr($0, 1, 5)] += substr($0, 35, 5) }
    END { for (m in yen) print m, yen[m] }' "$tmp/a.log" | sort | sed '1d;$d' |
    awk '$2 < 4000 || $2 > 9000 { print "month " $1 " costs " $2 " yen"; bad = 1 } END { exit bad }' ||
    fail "a month of the sample is not a usual month"

# Small sizes give the end date's few lines; large ones keep the usual years at the end, denser
# days before them.
"$sample" --end=2026-12-21 --size=300 "--out=$tmp/few.log" >/dev/null || fail "--size=300 failed"
lines=$(wc -l <"$tmp/few.log")
[ "$lines" -ge 1 ] && [ "$lines" -le 20 ] || fail "--size=300 gave $lines lines"
tail -n 1 "$tmp/few.log" | grep -q '^26/12/21' || fail "the small log does not end on the end date"
"$sample" --end=2026-12-21 "--out=$tmp/usual.log" >/dev/null || fail "zuvel-sample failed"
"$sample" --end=2026-12-21 --size=3000000 "--out=$tmp/big.log" >/dev/null || fail "--size failed"
size=$(wc -c <"$tmp/big.log")
[ "$size" -ge 3000000 ] && [ "$size" -le 3100000 ] || fail "--size=3000000 gave $size bytes"
tail -c "$(wc -c <"$tmp/usual.log")" "$tmp/big.log" | cmp -s - "$tmp/usual.log" ||
    fail "the large log does not end in the usual years"

# With --years, --size fills those years: denser or sparser calls from the first day of the
# span (the end date's day N years back) to the end date, about that many bytes; a sparse
# log's first and last calls fall near the span's ends.
while read -r years bytes first last; do
    "$sample" --force --end=2026-12-21 --years=$years --size=$bytes "--out=$tmp/y.log" >/dev/null ||
        fail "--years=$years --size=$bytes failed"
    size=$(wc -c <"$tmp/y.log")
    [ "$size" -ge $((bytes * 95 / 100)) ] && [ "$size" -le $((bytes * 105 / 100)) ] ||
        fail "--years=$years --size=$bytes gave $size bytes"
    head -n 1 "$tmp/y.log" | grep -q "^$first" ||
        fail "--years=$years --size=$bytes starts on $(head -n 1 "$tmp/y.log" | cut -c1-8)"
    tail -n 1 "$tmp/y.log" | grep -q "^$last" ||
        fail "--years=$years --size=$bytes ends on $(tail -n 1 "$tmp/y.log" | cut -c1-8)"
done <<EOF
1 3000000 25/12/2 26/12/21
5 3000000 21/12/2 26/12/21
2 40000 2[45]/ 26/1[12]/
EOF

"$sample" --end=1998-02-30 "--out=$tmp/d.log" 2>/dev/null; status=$?
[ "$status" -eq 2 ] || fail "a bad end date gave status $status"
# The output's folders are made when they are missing; --help is an answer, not an error.
"$sample" --end=1995-03-31 "--out=$tmp/new/deeper/QOB.LOG" >/dev/null ||
    fail "zuvel-sample did not make the output's folder"
[ -s "$tmp/new/deeper/QOB.LOG" ] || fail "the log in the new folder is empty"
"$sample" --help | grep -q '^usage: zuvel-sample' || fail "--help printed no usage on stdout"
# A file already there is kept, with status 1 and a line naming --force; --force writes it over.
cp "$tmp/c.log" "$tmp/kept.log"
"$sample" --end=1998-03-07 "--out=$tmp/c.log" >/dev/null 2>"$tmp/err"; status=$?
[ "$status" -eq 1 ] || fail "an existing file gave status $status"
grep -q -- '--force' "$tmp/err" || fail "no line naming --force: $(cat "$tmp/err")"
cmp -s "$tmp/c.log" "$tmp/kept.log" || fail "zuvel-sample wrote over a file without --force"
"$sample" --force --end=1998-03-07 "--out=$tmp/c.log" >/dev/null || fail "--force failed"
cmp -s "$tmp/c.log" "$tmp/a.log" || fail "--force did not write the file over"
exit 0
