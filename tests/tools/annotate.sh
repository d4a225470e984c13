#!/bin/sh
# zuvel-annotate: a screen picture with numbered marks becomes a PNG of twice its size; a
# bad marks line is reported with its line number and nothing is written.
# Usage: sh annotate.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
annotate=$2/zuvel-annotate
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/c"
printf '95/03/07     23:41:05 00:18:32      240   SAMPLE-NET[00-0000-0000]\r\n' >"$tmp/c/QOB.LOG"
timeout 60 "$zuvel" --display=none "--mount=C:$tmp/c" --clock=1995-03-07T21:30:00 \
    "--screen=$tmp/s" >/dev/null 2>&1 </dev/null || fail "zuvel failed"

# Width and height from the PNG header: bytes 16..23, two big-endian 32-bit numbers.
size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }

printf '# comment\n1 20 30\n\n12 600 380 630 395  # with a line\n' >"$tmp/marks"
"$annotate" "$tmp/s.png" "$tmp/marks" "$tmp/a.png" 2>"$tmp/err" || fail "$(cat "$tmp/err")"
[ "$(size "$tmp/a.png")" = "1280x800" ] || fail "the picture is $(size "$tmp/a.png")"

printf '1 20 30\n2 x 40\n' >"$tmp/bad"
"$annotate" "$tmp/s.png" "$tmp/bad" "$tmp/b.png" 2>"$tmp/err"; status=$?
[ "$status" -eq 1 ] || fail "a bad mark gave status $status"
grep -q ':2:' "$tmp/err" || fail "the bad line is not named: $(cat "$tmp/err")"
[ -e "$tmp/b.png" ] && fail "a picture was written despite a bad mark"

"$annotate" "$tmp/s.txt" "$tmp/marks" "$tmp/c.png" 2>/dev/null; status=$?
[ "$status" -eq 1 ] || fail "a text file as picture gave status $status"
"$annotate" "$tmp/s.png" "$tmp/marks" 2>/dev/null; status=$?
[ "$status" -eq 2 ] || fail "a missing argument gave status $status"
exit 0
