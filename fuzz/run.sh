#!/bin/sh
# Runs every fuzz target of a fuzz build on its seeds, all at once, each for a bounded time;
# prints each target's executions and time, and fails when a target finds anything (the
# input that did it is kept under BUILD-DIR/findings/, with the target's log).
# Usage: sh fuzz/run.sh BUILD-DIR [SECONDS-PER-TARGET]
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/findings" "$build/corpus" || exit 1
names=""
for target in "$build"/fuzz_*; do
    [ -x "$target" ] || continue
    name=${target##*/fuzz_}
    names="$names $name"
    corpus="$build/corpus/$name"  # what the run adds; the seeds stay as they are
    mkdir -p "$corpus"
    # -max_len: room for two log windows, and for a whole screen's memory; -len_control=0:
    # long inputs from the start, so the seeds of 64 KB and more reach the tally's and the
    # main loop's deep paths at once; -timeout: one input, in seconds.
    ("$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1536 -max_len=200000 \
        -len_control=0 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
        "$corpus" "$here/corpus/$name" >"$build/findings/$name.log" 2>&1
     echo $? >"$build/findings/$name.status") &
done
wait
passed=0
failed=0
for name in $names; do
    log="$build/findings/$name.log"
    if [ "$(cat "$build/findings/$name.status")" = 0 ]; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
        echo "fuzz $name: $runs runs in $time s, no finding"
        passed=$((passed + 1))
    else
        echo "fuzz $name: FINDING (see $log)"
        grep -E 'ERROR|runtime error|SUMMARY|Test unit written|^    #[0-9]' "$log" | head -20
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
