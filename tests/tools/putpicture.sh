#!/bin/sh
# zuvel-putpicture: a picture of the same pixels is kept, whatever its bytes; one of other
# pixels, or none, is written; an unreadable new picture writes nothing.
# Usage: sh putpicture.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
put=$2/zuvel-putpicture
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

mkdir "$tmp/c"
printf '95/03/07     23:41:05 00:18:32      240   SAMPLE-NET[00-0000-0000]\r\n' >"$tmp/c/QOB.LOG"
for day in 07 08; do
    timeout 60 "$zuvel" --display=none "--mount=C:$tmp/c" --clock=1995-03-${day}T21:30:00 \
        "--screen=$tmp/$day" >/dev/null 2>&1 </dev/null || fail "zuvel failed"
done
# The same pixels in other bytes: a text chunk after the header.
python3 - "$tmp/07.png" "$tmp/same.png" <<'PY' || fail "no copy with a text chunk"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
body = b'tEXt' + b'Comment\0the same pixels'
chunk = struct.pack('>I', len(body) - 4) + body + struct.pack('>I', zlib.crc32(body))
open(sys.argv[2], 'wb').write(data[:33] + chunk + data[33:])
PY
cmp -s "$tmp/07.png" "$tmp/same.png" && fail "the copy has the same bytes"
cp "$tmp/same.png" "$tmp/kept.png"

"$put" "$tmp/07.png" "$tmp/kept.png" >"$tmp/out" || fail "same pixels: $(cat "$tmp/out")"
cmp -s "$tmp/kept.png" "$tmp/same.png" || fail "a picture of the same pixels was written over"
grep -q 'kept' "$tmp/out" || fail "not said kept: $(cat "$tmp/out")"

for old in "$tmp/same.png" "$tmp/new.png"; do  # other pixels; no picture there
    "$put" "$tmp/08.png" "$old" >"$tmp/out" || fail "$old: $(cat "$tmp/out")"
    cmp -s "$tmp/08.png" "$old" || fail "$old was not written"
    grep -q 'written' "$tmp/out" || fail "not said written: $(cat "$tmp/out")"
done

cp "$tmp/07.png" "$tmp/old.png"
"$put" "$tmp/07.txt" "$tmp/old.png" >/dev/null 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a text file as the new picture gave status $status"
cmp -s "$tmp/07.png" "$tmp/old.png" || fail "an unreadable new picture changed the old one"
"$put" "$tmp/07.png" >/dev/null 2>&1; status=$?
[ "$status" -eq 2 ] || fail "a missing argument gave status $status"
exit 0
