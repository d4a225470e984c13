#!/bin/sh
# A record too long for its row runs on below it, but never into the key help line in row 24
# nor past the screen's end (which would scroll the heading away).
# Usage: sh browser_long.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for i in $(seq 1 23); do
    printf '26/12/01     09:00:00 00:01:00 %8d   ABC[03-0000-0000]\r\n' "$i"
done >"$tmp/QOB.LOG"
printf '26/12/01     09:00:00 00:01:00       24   %s[03-0000-0000]\r\n' \
    "$(printf 'N%.0s' $(seq 1 200))" >>"$tmp/QOB.LOG"
timeout 60 "$zuvel" --display=none --clock=2026-12-01T10:30:00 "--mount=C:$tmp" \
    --keys="RETURN DOWN SNAP" "--screen=$tmp/s" 2>/dev/null || fail "the run failed"
head -1 "$tmp/s-1.txt" | grep -q 'アクセス日' || fail "the heading is gone: $(head -1 "$tmp/s-1.txt")"
sed -n 25p "$tmp/s-1.txt" | grep -q '閲覧モード' || fail "the key help line is gone: $(sed -n 25p "$tmp/s-1.txt")"
sed -n 24p "$tmp/s-1.txt" | grep -q '^26/12/01 .* 24   NNNN' || fail "the long record is not in row 23"
exit 0
