#!/bin/sh
# Runs that must end on the start screen, to the byte (.vram and .gvram): other drives mounted
# beside C: in every order, and trips a year back or ahead into the same month of another
# year, then home (or straight back), on a log of two years.
# Usage: sh samescreen.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0
mkdir "$tmp/c" "$tmp/a" "$tmp/b" "$tmp/elsewhere"
"$2/zuvel-sample" --end=2026-12-21 --years=2 "--out=$tmp/c/QOB.LOG" >/dev/null || exit 1

# run PREFIX KEYS DRIVES: a headless run with each drive of DRIVES (letters, in order) mounted
# on its folder, started in a folder that holds no log, so only a C: kept mounted finds it.
run() {
    prefix=$1 keys=$2 drives=$3
    set --
    for drive in $drives; do set -- "$@" "--mount=$drive:$tmp/$(echo $drive | tr A-Z a-z)"; done
    (cd "$tmp/elsewhere" && timeout 30 "$zuvel" --display=none --clock=2026-12-21T10:30:00 \
        ${keys:+"--keys=$keys"} "--screen=$tmp/$prefix" "$@") >"$tmp/out" 2>&1 </dev/null
}

twelve() { printf "$1 %.0s" 1 2 3 4 5 6 7 8 9 10 11 12; }
run start "" C || { cat "$tmp/out"; exit 1; }
n=0
while IFS='|' read -r what steps letters; do
    n=$((n + 1))
    run "s$n" "$steps" "$letters" || {
        echo "FAIL: $what: the run failed: $(cat "$tmp/out")" >&2
        failures=$((failures + 1))
        continue
    }
    for plane in vram gvram; do
        cmp -s "$tmp/start.$plane" "$tmp/s$n.$plane" || {
            echo "FAIL: $what: not the start screen ($plane)" >&2
            failures=$((failures + 1))
        }
    done
done <<EOF
mounted C: A: B:||C A B
mounted C: B: A:||C B A
mounted A: C: B:||A C B
mounted A: B: C:||A B C
mounted B: C: A:||B C A
mounted B: A: C:||B A C
UP twelve times, HOME|$(twelve UP)HOME|C
DOWN twelve times, HOME|$(twelve DOWN)HOME|C
UP twelve times, DOWN twelve times|$(twelve UP)$(twelve DOWN)|C
EOF

[ "$failures" -eq 0 ] || exit 1
exit 0
