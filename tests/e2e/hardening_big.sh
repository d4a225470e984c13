#!/bin/sh
# A 100 MB log: a year of invented calls behind 99 MB of calls of one old month. Every screen
# of a tour through the year is the same as on the year's calls alone (but for the log size
# on the title row), the log's bytes stay as they were, and a start on the old month, which
# is all of the 99 MB, ends with ESC like any other.
# Usage: sh hardening_big.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
. "$(dirname "$0")/hardening/common.sh"

mkdir "$tmp/small" "$tmp/big"
"$2/zuvel-sample" --end=1995-03-20 --years=1 --out="$tmp/small/QOB.LOG" >/dev/null ||
    fail "zuvel-sample failed"
yes "$(printf '90/01/15     12:00:00 00:01:00       10   FILLER-NET[00-0000-0000]\r')" |
    head -n 1470000 >"$tmp/big/QOB.LOG"
cat "$tmp/small/QOB.LOG" >>"$tmp/big/QOB.LOG"
size=$(wc -c <"$tmp/big/QOB.LOG")
[ "$size" -ge 100000000 ] || fail "the big log is only $size bytes"
before=$(cksum <"$tmp/big/QOB.LOG")

tour='SNAP UP SNAP UP UP SNAP DOWN DOWN DOWN SNAP HELP SNAP RETURN SNAP ESC HOME SNAP'
for log in small big; do
    run_zuvel "$tmp/$log" "$tmp/$log/s" "$tour"
    [ "$status" -eq 0 ] || fail "$log log: exit status $status: $(cat "$tmp/err")"
done
for n in 1 2 3 4 5 7; do main_screen "$tmp/big/s-$n.txt"; done
browser_screen "$tmp/big/s-6.txt"
for n in 1 2 3 4 5 6 7; do
    tail -n +2 "$tmp/small/s-$n.txt" >"$tmp/small.rows"
    tail -n +2 "$tmp/big/s-$n.txt" >"$tmp/big.rows"
    cmp -s "$tmp/small.rows" "$tmp/big.rows" ||
        fail "screen $n differs on the big log: $(diff "$tmp/small.rows" "$tmp/big.rows")"
    cmp -s "$tmp/small/s-$n.gvram" "$tmp/big/s-$n.gvram" || fail "graphics $n differ on the big log"
done
head -n 1 "$tmp/big/s-1.txt" | grep -q "$size Byte" || fail "no log size on the title row"
[ "$(cksum <"$tmp/big/QOB.LOG")" = "$before" ] || fail "the big log changed"

timeout 120 "$zuvel" --display=none "--mount=C:$tmp/big" --clock=1990-01-20T12:00:00 \
    "--screen=$tmp/old" >"$tmp/out" 2>"$tmp/err" </dev/null
status=$?
[ "$status" -eq 0 ] || fail "the start on the old month: exit status $status: $(cat "$tmp/err")"
main_screen "$tmp/old.txt"
exit 0
