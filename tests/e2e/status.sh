#!/bin/sh
# Exit statuses of a run: the usage text (status 0) and the file-not-found message (status
# 1) reach stdout as UTF-8; a start that reaches the keyboard ends by ESC with status 0 and
# says nothing on stderr, whether or not the start-up's child command exists on PATH.
# Usage: sh status.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() {
    timeout 60 "$zuvel" --display=none "--mount=C:$tmp" --clock=1995-03-07T21:30:00 "$@" \
        >"$tmp/out" 2>"$tmp/err" </dev/null
}

run '?'; status=$?
[ "$status" -eq 0 ] || fail "the usage text gave status $status"
grep -q 'マルチグラフ料金計算' "$tmp/out" || fail "no usage text on stdout: $(cat "$tmp/out")"

run c:\\logs\\nosuch.log; status=$?
[ "$status" -eq 1 ] || fail "a missing log gave status $status"
grep -q 'C:\\LOGS\\NOSUCH.LOGファイルが見つかりません' "$tmp/out" ||
    fail "no file-not-found message on stdout: $(cat "$tmp/out")"

printf '95/03/07     23:41:05 00:18:32      240   SAMPLE-NET[00-0000-0000]\r\n' >"$tmp/QOB.LOG"
run /m20000; status=$?
[ "$status" -eq 0 ] || fail "a run ended by ESC gave status $status: $(cat "$tmp/err")"
[ -s "$tmp/err" ] && fail "a start said on stderr: $(cat "$tmp/err")"
# With the child command on PATH, it runs once with its argument, and the start goes on.
mkdir "$tmp/bin"
printf '#!/bin/sh\necho "$@" >>"%s/ran"\n' "$tmp" >"$tmp/bin/ZUVEL\$"
chmod +x "$tmp/bin/ZUVEL\$"
PATH="$tmp/bin:$PATH" run; status=$?
[ "$status" -eq 0 ] || fail "a run with the child command gave status $status: $(cat "$tmp/err")"
[ "$(cat "$tmp/ran" 2>/dev/null)" = NTT ] || fail "the child command did not run once with NTT"
exit 0
