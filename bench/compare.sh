#!/usr/bin/env bash
# Whole-process figures of ZUVEL's start-up, and bench/results.md with them, the Google
# Benchmark figures and each target met or missed.
#
#   bash bench/compare.sh BUILD-DIR [BENCHMARK-CSV]
#
# Start-up is the headless run `zuvel --display=none --clock=<last day of the log>
# --mount=C:DIR`, which ends at once at the program's first poll, on invented logs of 100 KB
# and 100 MB (zuvel-sample). Against it runs what a user would otherwise run to total the
# month: bench/month_total.awk over the same 100 MB log; and `zuvel --version`, the process
# and its libraries alone, to show what start-up costs before the program runs. The runs take
# turns (small log, large log, awk, version) so that a drift of the machine's speed hits all
# of them alike; each figure is the median of RUNS runs (default 11) after one warm-up, the
# ratios the medians of the ratios run by run. Peak memory is the largest resident set of a
# whole run (/usr/bin/time).
set -eu

build=$(cd "$1" && pwd)
csv=${2:-}
runs=${RUNS:-11}
here=$(cd "$(dirname "$0")" && pwd)
results=$here/results.md
zuvel=$build/zuvel
sample=$build/zuvel-sample
last_day=2026-12-21
month=26/12/

for tool in "$zuvel" "$sample"; do
    [ -x "$tool" ] || { echo "compare.sh: $tool is not built" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "compare.sh: /usr/bin/time is missing (make deps)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/small" "$work/large"
"$sample" --end=$last_day --size=100000 --out="$work/small/QOB.LOG" >/dev/null
"$sample" --end=$last_day --size=100000000 --out="$work/large/QOB.LOG" >/dev/null

start_up() { "$zuvel" --display=none --clock=${last_day}T22:30:00 --mount=C:"$1"; }
awk_total() { LC_ALL=C awk -v month=$month -f "$here/month_total.awk" "$work/large/QOB.LOG"; }

# Wall seconds of one run, to the millisecond; the command's own output is dropped.
TIMEFORMAT=%3R
seconds() { { time "$@" >/dev/null 2>&1 || true; } 2>&1; }

for folder in "$work/small" "$work/large"; do
    start_up "$folder" >/dev/null 2>&1 || { echo "compare.sh: the headless run failed" >&2; exit 1; }
done
awk_total >/dev/null
: >"$work/runs"
for _ in $(seq "$runs"); do
    small=$(seconds start_up "$work/small")
    large=$(seconds start_up "$work/large")
    total=$(seconds awk_total)
    echo "$small $large $total $(seconds "$zuvel" --version)" >>"$work/runs"
done

# Median of one column of the runs (an expression of $1 small, $2 large, $3 awk, $4 version).
median() {
    awk "{ print ($1) }" "$work/runs" | sort -g |
        awk '{ v[NR] = $1 }
            END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }
small_ms=$(ms "$(median '$1')")
large_ms=$(ms "$(median '$2')")
awk_ms=$(ms "$(median '$3')")
version_ms=$(ms "$(median '$4')")
ratio() { awk -v r="$1" 'BEGIN { printf "%.2f", r }'; }
size_ratio=$(ratio "$(median '$1 > 0 ? $2 / $1 : 0')")
awk_ratio=$(ratio "$(median '$2 > 0 ? $3 / $2 : 0')")

peak_kb=0
for folder in "$work/small" "$work/large"; do
    /usr/bin/time -o "$work/peak" -f %M "$zuvel" --display=none --clock=${last_day}T22:30:00 \
        --mount=C:"$folder" >/dev/null 2>&1
    kb=$(tail -n 1 "$work/peak")
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
done
peak_mb=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
awk_says=$(awk_total)

# "met" or "MISSED": whether value (op) limit holds.
verdict() { awk -v v="$1" -v l="$3" "BEGIN { print (v $2 l) ? \"met\" : \"MISSED\" }"; }

# A Google Benchmark figure in microseconds, from the CSV: name, iterations, real_time,
# cpu_time, time_unit, ...
micros() {
    [ -n "$csv" ] && [ -f "$csv" ] || return 0
    awk -F, -v name="\"$1\"" '$1 == name {
        f = $3; u = $5; gsub(/"/, "", u)
        printf "%.1f", u == "ns" ? f / 1000 : u == "ms" ? f * 1000 : u == "s" ? f * 1e6 : f
    }' "$csv"
}
target_row() {  # what, benchmark, limit in us
    local us
    us=$(micros "$2")
    [ -n "$us" ] || return 0
    echo "| $1 | $us us | at most $3 us | $(verdict "$us" '<=' "$3") |"
}

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
{
    echo "# Benchmark results"
    echo
    echo "Written by \`make bench\` (bench/compare.sh)."
    echo "Machine: ${cpu:-unknown CPU}, $(nproc) cores; $(uname -sr);" \
        "$(date -u '+%Y-%m-%d %H:%M UTC')."
    echo "Shared machines are noisy: the figures are medians."
    echo
    echo "## Targets"
    echo
    echo "| what | measured | target | |"
    echo "| --- | --- | --- | --- |"
    target_row "month tally of a full 64 KB window" BM_TallyMonthFullWindow 200
    target_row "complete redraw after a day move" BM_DayRedraw 1000
    target_row "composing one picture, worst case" BM_ComposeWorstCase 500
    target_row "composing one picture, typical" BM_ComposeTypical 500
    target_row "start-up to the first poll, in-process, 100 KB log" \
        BM_StartUpToFirstPoll/100000/repeats:5/real_time_median 20000
    target_row "start-up to the first poll, in-process, 100 MB log" \
        BM_StartUpToFirstPoll/100000000/repeats:5/real_time_median 20000
    small_us=$(micros BM_StartUpToFirstPoll/100000/repeats:5/real_time_median)
    large_us=$(micros BM_StartUpToFirstPoll/100000000/repeats:5/real_time_median)
    if [ -n "$small_us" ] && [ -n "$large_us" ]; then
        in_ratio=$(ratio "$(awk -v a="$large_us" -v b="$small_us" \
            'BEGIN { print (b > 0 ? a / b : 0) }')")
        echo "| 100 MB log against 100 KB log, in-process | $in_ratio x | at most 1.2 x |" \
            "$(verdict "$in_ratio" '<=' 1.2) |"
    fi
    echo "| start-up, whole process, 100 KB log | $small_ms ms | at most 20 ms |" \
        "$(verdict "$small_ms" '<=' 20) |"
    echo "| start-up, whole process, 100 MB log | $large_ms ms | at most 20 ms |" \
        "$(verdict "$large_ms" '<=' 20) |"
    echo "| 100 MB log against 100 KB log, whole process | $size_ratio x | at most 1.2 x |" \
        "$(verdict "$size_ratio" '<=' 1.2) |"
    echo "| peak memory of a whole headless run | $peak_mb MB | at most 30 MB |" \
        "$(verdict "$peak_mb" '<=' 30) |"
    echo "| awk totalling the month ($awk_ms ms) against ZUVEL, 100 MB log | $awk_ratio x |" \
        "at least 5 x | $(verdict "$awk_ratio" '>=' 5) |"
    echo
    echo "awk's total of the month: $awk_says."
    echo "Of the whole-process start-up, the process with its libraries alone"
    echo "(\`zuvel --version\`) takes $version_ms ms."
    echo "Whole-process figures: medians of $runs runs each, in turn, after one warm-up."
    if [ -n "$csv" ] && [ -f "$csv" ]; then
        echo
        echo "## Google Benchmark (real time)"
        echo
        echo "| benchmark | time | iterations |"
        echo "| --- | --- | --- |"
        awk -F, '$1 ~ /^"BM_/ && $1 !~ /_(mean|stddev|cv)"$/ {
            n = $1; u = $5; gsub(/"/, "", n); gsub(/"/, "", u)
            printf "| %s | %.3g %s | %s |\n", n, $3, u, $2 }' "$csv"
    fi
} >"$results"
cat "$results"
