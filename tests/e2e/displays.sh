#!/bin/sh
# The window and the terminal come from the module beside the executable: the executable
# itself links none of their libraries, and a copy of it without the module refuses
# --display=window and --display=terminal with status 2 and one line naming the module,
# while the default display falls back to a headless run.
# $1: build/zuvel, $2: the build folder (zuvel-sample).
tools="ldd"
. "$(dirname "$0")/lib/display.sh"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

ldd "$zuvel" >"$tmp/ldd" || fail "ldd $zuvel failed"
for lib in libSDL2 libchafa libglib libX11 libwayland libpulse; do
    grep -q "$lib" "$tmp/ldd" && fail "zuvel links $lib"
done

mkdir "$tmp/alone"
cp "$zuvel" "$tmp/alone/zuvel"
for display in window terminal; do
    (cd "$tmp" && "$tmp/alone/zuvel" --display=$display --clock=$clock QOB.LOG) >"$tmp/out" \
        2>"$tmp/err" </dev/null
    status=$?
    [ "$status" -eq 2 ] || fail "--display=$display without the module exited $status, not 2"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "--display=$display said: $(cat "$tmp/err")"
    grep -q "zuvel-displays.so" "$tmp/err" || fail "--display=$display said: $(cat "$tmp/err")"
done

(cd "$tmp" && DISPLAY=:0 "$tmp/alone/zuvel" --clock=$clock --screen="$tmp/fallback" \
    QOB.LOG) >/dev/null 2>"$tmp/err" </dev/null
status=$?
[ "$status" -eq 0 ] || fail "the default display without the module exited $status"
grep -q "running headless" "$tmp/err" || fail "the fallback said: $(cat "$tmp/err")"
[ -s "$tmp/fallback.png" ] || fail "the headless fallback wrote no screen picture"
echo "PASS"
