#!/bin/sh
# The launcher's host options: usage (ending with the keys) and version on stdout with
# status 0; a bad option is refused with status 2 and one line on stderr that names it.
# Usage: sh options.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$zuvel" --help >"$tmp/out" 2>"$tmp/err"; status=$?
[ "$status" -eq 0 ] || fail "--help exited $status"
[ -s "$tmp/err" ] && fail "--help wrote to stderr: $(cat "$tmp/err")"
for option in --log= --date= --display= --mount= --drive= --clock= --keys= --screen= --scale= \
    --report= --format= --alert --cycle-day= --no-watch --config= --no-config --help --version; do
    grep -q -- "$option" "$tmp/out" || fail "--help does not list $option"
done
# It ends with the keys.
sed -n '/^Keys:/,$p' "$tmp/out" >"$tmp/keys"
for key in Left/Right Shift Ctrl Up/Down Home "End or F1" Enter "Page Down" Esc; do
    grep -q -- "$key" "$tmp/keys" || fail "--help does not end with the key $key"
done

# -h is --help; -V and -v are --version.
"$zuvel" -h >"$tmp/short" 2>"$tmp/err" || fail "-h exited $?"
cmp -s "$tmp/out" "$tmp/short" || fail "-h printed another text than --help"
for version in --version -V -v; do
    "$zuvel" $version >"$tmp/out" 2>"$tmp/err"; status=$?
    [ "$status" -eq 0 ] || fail "$version exited $status"
    grep -q '^zuvel ' "$tmp/out" || fail "$version printed: $(cat "$tmp/out")"
done
# The program's own usage text stays one bare -- away.
"$zuvel" --display=none -- -h >"$tmp/out" 2>"$tmp/err" || fail "-- -h exited $?"
grep -q 'ZUVEL \[' "$tmp/out" || fail "-- -h did not print the program's usage: $(cat "$tmp/out")"

# refused OPTION... : status 2, nothing on stdout, one stderr line naming the first option.
refused() {
    "$zuvel" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null; status=$?
    [ "$status" -eq 2 ] || fail "$* exited $status, not 2"
    [ -s "$tmp/out" ] && fail "$* wrote to stdout: $(cat "$tmp/out")"
    lines=$(wc -l <"$tmp/err")
    [ "$lines" -eq 1 ] || fail "$* wrote $lines stderr lines: $(cat "$tmp/err")"
    grep -q -- "$1" "$tmp/err" || fail "$* : the message does not name it: $(cat "$tmp/err")"
}
refused --bogus
refused --mount=Q:/no/such/folder
refused --mount=D:/no/such/folder --display=none
refused --clock=1995-02-30T00:00:00
refused --keys="LEFT JUMP"
refused --display=tv
refused --scale=0
refused --drive=D
refused --scale 0
refused --report
touch "$tmp/file"
refused "--mount=A:$tmp/file"
exit 0
