#!/bin/sh
# DOS names as a user meets them: a log beside another whose name differs only in case
# (the title's size and the figures are of one file, the one named exactly), logs whose
# names hold double-byte characters with a second byte 5Ch, and a log replaced by a FIFO
# while the terminal view runs (Up then Esc still end the program).
# $1: build/zuvel, $2: the build folder (for zuvel-sample). Exit 77: a tool is missing.
tools="tmux"
. "$(dirname "$0")/lib/display.sh"
sock=zuvel-e2e-dosnames-$$
trap 'tmux -L $sock kill-server 2>/dev/null; rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# report DIR TAIL: the March 1995 report of the log TAIL on C: = DIR, without its first line
# (which names the log).
report() {
    "$zuvel" "--mount=C:$1" --report=1995-03 $2 2>&1 | tail -n +2
}

mkdir -p "$tmp/alone" "$tmp/both" "$tmp/kanji/表"
"$build/zuvel-sample" --end=1995-03-31 --years=1 --out="$tmp/alone/QOB.LOG" >/dev/null ||
    fail "no sample log"
cp "$tmp/alone/QOB.LOG" "$tmp/both/QOB.LOG"
printf '95/03/01     09:41:05 00:18:32      240   OTHER-NET[00-0000-0000]\r\n' >"$tmp/both/qob.log"
size=$(wc -c <"$tmp/alone/QOB.LOG" | tr -d ' ')

expected=$(report "$tmp/alone" "")
[ -n "$expected" ] || fail "no report of the March log"
[ "$(report "$tmp/both" "")" = "$expected" ] || fail "beside qob.log, the figures are not those of QOB.LOG"
"$zuvel" --display=none "--mount=C:$tmp/both" --clock=1995-03-31T12:00:00 --screen="$tmp/s" ||
    fail "no screen of QOB.LOG beside qob.log"
head -1 "$tmp/s.txt" | grep -q " $size Byte" ||
    fail "the title does not show the size of QOB.LOG ($size): $(head -1 "$tmp/s.txt")"

cp "$tmp/alone/QOB.LOG" "$tmp/kanji/ソフト.LOG"
cp "$tmp/alone/QOB.LOG" "$tmp/kanji/表/予定.LOG"
for name in 'C:\ソフト.LOG' 'C:\表\予定.LOG'; do
    [ "$(report "$tmp/kanji" "$name")" = "$expected" ] || fail "$name: $(report "$tmp/kanji" "$name")"
done

# The terminal view on today's log; the log becomes a FIFO, which no one writes.
tmux -L $sock new-session -d -x 80 -y 25 -s z sh || fail "tmux would not start"
tmux -L $sock send-keys -t z "cd '$tmp' && '$zuvel' --display=terminal --clock=$clock QOB.LOG; echo ZUVEL-ENDED-\$?" Enter
wait_text "Byte" || fail "the terminal view did not come up"
rm "$tmp/QOB.LOG"
mkfifo "$tmp/QOB.LOG" || fail "no FIFO"
tmux -L $sock send-keys -t z Up
tmux -L $sock send-keys -t z Escape
wait_text "ZUVEL-ENDED-0" || fail "with the log a FIFO, Up and Esc did not end the program"
echo "DOS names: all checks passed"
