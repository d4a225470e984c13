#!/bin/sh
# A 100 MB log: a year of invented calls behind 99 MB of calls of one old month. Every screen
# of a tour through the year is the same as on the year's calls alone (but for the log size
# on the title row), the log's bytes stay as they were, and a start on the old month, which
# is all of the 99 MB, ends with ESC like any other. A log of 2^31 - 1 bytes is read to its
# end; a larger one is refused.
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

# Sparse logs with one call at their end: of 2^31 - 1 bytes, the most DOS reads, it counts;
# of 2.5 GB, the log is refused in one line with status 1.
mkdir "$tmp/edge" "$tmp/huge"
call='95/03/07     21:30:00 00:02:10       20   EDGE-NET[00-2222-2222]'
truncate -s $((2147483647 - ${#call} - 3)) "$tmp/edge/QOB.LOG" &&
    printf '\n%s\r\n' "$call" >>"$tmp/edge/QOB.LOG" || fail "no sparse log"
[ "$(wc -c <"$tmp/edge/QOB.LOG")" -eq 2147483647 ] || fail "the edge log is not 2^31 - 1 bytes"
timeout 120 "$zuvel" "--mount=C:$tmp/edge" --report=1995-03-07 --format=csv >"$tmp/out" \
    2>"$tmp/err" || fail "the log of 2^31 - 1 bytes: $(cat "$tmp/err")"
grep -q '^net,1,EDGE-NET,1,130,20,' "$tmp/out" || fail "the edge log's call: $(grep ^net "$tmp/out")"
truncate -s 2500000000 "$tmp/huge/QOB.LOG" && printf '\n%s\r\n' "$call" >>"$tmp/huge/QOB.LOG"
for display in "--report=1995-03-07" "--display=none"; do
    timeout 60 "$zuvel" "--mount=C:$tmp/huge" $display >"$tmp/out" 2>"$tmp/err" </dev/null
    status=$?
    [ "$status" -eq 1 ] || fail "the 2.5 GB log ($display) gave status $status"
    said="$((2500000003 + ${#call})) bytes: DOS reads no file of 2 GiB"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q "$said" "$tmp/err" ||
        fail "the 2.5 GB log ($display): stderr: $(cat "$tmp/err")"
    [ ! -s "$tmp/out" ] || fail "the 2.5 GB log ($display) printed: $(head -c 300 "$tmp/out")"
done
exit 0
