#!/bin/sh
# A headless run writes the screen files: PREFIX.png (a PNG), .txt (25 lines), .vram (8000
# bytes), .gvram (128000 bytes); SNAP steps write PREFIX-1.*, PREFIX-2.*; a screen file that
# cannot be written ends the run with status 2 and one stderr line, and so do screen files
# that would overwrite the log, before any is written.
# Usage: sh screen.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/c"
printf '95/03/07     23:41:05 00:18:32      240   SAMPLE-NET[00-0000-0000]\r\n' >"$tmp/c/QOB.LOG"
run() {
    timeout 60 "$zuvel" --display=none "--mount=C:$tmp/c" --clock=1995-03-07T21:30:00 "$@" \
        >"$tmp/out" 2>"$tmp/err" </dev/null
}

# files PREFIX: checks the four screen files of PREFIX.
files() {
    for suffix in png txt vram gvram; do
        [ -f "$1.$suffix" ] || fail "no $1.$suffix"
    done
    [ "$(wc -c <"$1.vram")" -eq 8000 ] || fail "$1.vram is $(wc -c <"$1.vram") bytes"
    [ "$(wc -c <"$1.gvram")" -eq 128000 ] || fail "$1.gvram is $(wc -c <"$1.gvram") bytes"
    [ "$(wc -l <"$1.txt")" -eq 25 ] || fail "$1.txt has $(wc -l <"$1.txt") lines"
    magic=$(od -An -c -N4 "$1.png" | tr -d ' ')
    [ "$magic" = '211PNG' ] || fail "$1.png does not start like a PNG: $magic"
}

run "--screen=$tmp/x"; status=$?
[ "$status" -eq 0 ] || fail "the run exited $status: $(cat "$tmp/err")"
files "$tmp/x"
grep -q 'ZUVEL  Ver1.0' "$tmp/x.txt" || fail "the title is not in x.txt: $(head -n 1 "$tmp/x.txt")"
grep -q ' 7日' "$tmp/x.txt" || fail "the selected day 7 is not in x.txt"

run "--screen=$tmp/k" --keys="RIGHT SNAP WAIT=500 LEFT SNAP"; status=$?
[ "$status" -eq 0 ] || fail "the scripted run exited $status: $(cat "$tmp/err")"
files "$tmp/k-1"
files "$tmp/k-2"
files "$tmp/k"
grep -q ' 8日' "$tmp/k-1.txt" || fail "RIGHT did not select day 8 in k-1.txt"
grep -q ' 7日' "$tmp/k-2.txt" || fail "LEFT did not select day 7 again in k-2.txt"
[ -f "$tmp/k-3.png" ] && fail "a third snapshot was written"

run "--screen=$tmp/no/such/folder/x"; status=$?
[ "$status" -eq 2 ] || fail "an unwritable screen file gave status $status"
grep -q "$tmp/no/such/folder/x" "$tmp/err" || fail "the message does not name the file: $(cat "$tmp/err")"

# Screen files that would be the log (its own name, or a link to it as a snapshot's) are
# refused before anything is written, and the log stays as it was.
cp "$tmp/c/QOB.LOG" "$tmp/c/calls.txt"
ln -s calls.txt "$tmp/c/shot-2.png"
cp "$tmp/c/calls.txt" "$tmp/before"
for prefix in "$tmp/c/calls" "$tmp/c/shot"; do
    run "--log=$tmp/c/calls.txt" "--screen=$prefix" --keys="SNAP SNAP"; status=$?
    [ "$status" -eq 2 ] || fail "--screen=$prefix over the log gave status $status"
    [ "$(grep -c '^zuvel: --screen=.*would overwrite the log' "$tmp/err")" -eq 1 ] ||
        fail "--screen=$prefix over the log: stderr: $(cat "$tmp/err")"
    cmp -s "$tmp/c/calls.txt" "$tmp/before" || fail "--screen=$prefix changed the log"
    [ -e "$prefix.png" ] || [ -e "$prefix-1.png" ] && fail "--screen=$prefix wrote screen files"
done
exit 0
