#!/usr/bin/env bash
# Whole-process figures of ZUVEL beside the peers a user would try, and bench/results.md with
# them, the Google Benchmark figures and each target met or missed.
#
#   bash bench/compare.sh BUILD-DIR [BENCHMARK-CSV]
#
# Every timing is of a whole process on a monotonic clock (bench/runs.py): the commands of
# one table take turns for RUNS rounds (default 11) after a warm-up round, and each figure is
# the median with its spread (lowest .. highest); a ratio is the median of the ratios round
# by round. ZUVEL's start-up is the headless run `zuvel --display=none --clock=DAY
# --mount=C:DIR`, which ends at the program's first poll, with the month of DAY tallied. The
# logs are invented (zuvel-sample, and lines of it given other dates):
# - 100 KB and 100 MB ending 2026-12-21: ZUVEL on the last month beside `zuvel --version` (the
#   process and its libraries alone) and the peers totalling the same month of the 100 MB
#   log: bench/month_total.awk, grep piped into it, bench/month_total.py, and sqlite3 on the
#   log loaded into a table, without and with an index on the month (the loading untimed);
#   ZUVEL's month total (--report) must equal awk's, and so must sqlite3's;
# - 40 years, 200 MB, without November 2026: the log's second month, the month before it and
#   the last month; and UP from the last month into the missing one;
# - one month of 50 MB: ZUVEL beside awk;
# - 512 KB of one month without line ends beside 512 KB of ordinary lines of that month;
# - the 100 KB log shown: the window's first frame, a key held in tmux, key to screen in the
#   terminal (each where its tools are at hand).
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
for tool in /usr/bin/time sqlite3 python3; do
    command -v $tool >/dev/null || { echo "compare.sh: $tool is missing (make deps)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/small" "$work/large" "$work/years" "$work/month50" "$work/nolf" "$work/crlf"
echo "compare.sh: writing the logs" >&2
"$sample" --end=$last_day --size=100000 --out="$work/small/QOB.LOG" >/dev/null
"$sample" --end=$last_day --size=100000000 --out="$work/large/QOB.LOG" >/dev/null
"$sample" --end=$last_day --years=40 --size=200000000 --out="$work/years/full.log" >/dev/null
LC_ALL=C grep -av '^26/11/' "$work/years/full.log" >"$work/years/QOB.LOG"
rm "$work/years/full.log"
# redate BYTES YY/MM: the first BYTES of the 100 MB log's lines as days 1..28 of one month,
# in order.
redate() {
    LC_ALL=C awk -v limit="$1" -v ym="$2" '{
        size += length($0) + 1
        if (size > limit) exit
        printf "%s/%02d%s\n", ym, 1 + int(27 * size / limit), substr($0, 9)
    }' "$work/large/QOB.LOG"
}
redate 50000000 26/12 >"$work/month50/QOB.LOG"
redate 524288 95/03 >"$work/crlf/QOB.LOG"
python3 -c "open('$work/nolf/QOB.LOG', 'wb').write(b'95/03/01' * 65536)"

start_up() {  # DAY FOLDER [KEYS]
    echo "$zuvel --display=none --clock=${1}T22:30:00 --mount=C:$2${3:+ --keys=$3}"
}
awk_total() {  # MONTH LOG
    echo "env LC_ALL=C awk -v month=$1 -f $here/month_total.awk $2"
}
query="SELECT '$month calls', count(*), 'seconds', sum(seconds), 'yen', sum(yen) FROM calls WHERE month = '$month';"

# ZUVEL's total of a month beside awk's: "YY/MM/ calls N seconds N yen N" from the report.
zuvel_total() {  # YYYY-MM FOLDER
    "$zuvel" --mount=C:"$2" --report="$1" --format=csv |
        awk -F, -v m="$month" '$1 == "day" && $2 == 0 { printf "%s calls %d seconds %d yen %d\n", m, $4, $5, $6 }'
}
# awk's total as the report gives the month's counters: seconds and yen in 32 bits (they wrap
# as the tally's sums do), the calls whole.
as_counted() {
    awk '{ s = $5 % 4294967296; if (s > 2147483647) s -= 4294967296
        y = $7 % 4294967296; if (y > 2147483647) y -= 4294967296
        printf "%s calls %d seconds %d yen %d\n", $1, $3, s, y }'
}
awk_says=$(eval "$(awk_total $month "$work/large/QOB.LOG")")
zuvel_says=$(zuvel_total 2026-12 "$work/large")
awk50_says=$(eval "$(awk_total $month "$work/month50/QOB.LOG")")
awk50_counted=$(echo "$awk50_says" | as_counted)
zuvel50_says=$(zuvel_total 2026-12 "$work/month50")

echo "compare.sh: loading the 100 MB log into sqlite3" >&2
LC_ALL=C awk -v OFS=, '{
        seconds = substr($0, 23, 2) * 3600 + substr($0, 26, 2) * 60 + substr($0, 29, 2)
        print substr($0, 1, 6), seconds, substr($0, 35, 5) + 0
    }' "$work/large/QOB.LOG" >"$work/calls.csv"
sqlite3 "$work/plain.db" "CREATE TABLE calls (month TEXT, seconds INTEGER, yen INTEGER);" \
    ".import --csv $work/calls.csv calls"
rm "$work/calls.csv"
cp "$work/plain.db" "$work/indexed.db"
sqlite3 "$work/indexed.db" "CREATE INDEX calls_month ON calls (month);"
sqlite_says=$(sqlite3 -separator ' ' "$work/plain.db" "$query")

echo "compare.sh: timing, $runs rounds a table" >&2
python3 "$here/runs.py" "$runs" \
    "small=$(start_up $last_day "$work/small")" \
    "large=$(start_up $last_day "$work/large")" \
    "version=$zuvel --version" \
    "awk=$(awk_total $month "$work/large/QOB.LOG")" \
    "grepawk=grep -a ^$month $work/large/QOB.LOG | $(awk_total $month -)" \
    "python=python3 $here/month_total.py $work/large/QOB.LOG $month" \
    "sqlite=sqlite3 $work/plain.db \"$query\"" \
    "sqliteindexed=sqlite3 $work/indexed.db \"$query\"" \
    RATIO=small/version RATIO=large/small RATIO=awk/large RATIO=grepawk/large \
    RATIO=python/large RATIO=sqlite/large RATIO=sqliteindexed/large >"$work/peers"
python3 "$here/runs.py" "$runs" \
    "second=$(start_up 1987-01-31 "$work/years")" \
    "before=$(start_up 1986-11-30 "$work/years")" \
    "last=$(start_up $last_day "$work/years")" \
    "up=$(start_up $last_day "$work/years" UP)" \
    RATIO=second/last RATIO=before/last DIFF=up-last >"$work/years.runs"
python3 "$here/runs.py" "$runs" \
    "month50=$(start_up $last_day "$work/month50")" \
    "awk50=$(awk_total $month "$work/month50/QOB.LOG")" \
    RATIO=awk50/month50 >"$work/month50.runs"
python3 "$here/runs.py" "$runs" \
    "nolf=$(start_up 1995-03-10 "$work/nolf")" \
    "crlf=$(start_up 1995-03-10 "$work/crlf")" \
    RATIO=nolf/crlf >"$work/lineends.runs"

# fig NAME: "median ms (lowest .. highest)"; ratio NAME: the median ratio or difference.
fig() { awk -v n="$1" '$1 == n { printf "%.1f ms (%.1f .. %.1f)", $2, $3, $4 }' "$work"/*.runs "$work/peers"; }
median_of() { awk -v n="$1" '$1 == n { print $2 }' "$work"/*.runs "$work/peers"; }
ratio() { awk -v n="$1" '$1 == n { printf "%.2f", $2 }' "$work"/*.runs "$work/peers"; }
spread_ratio() {  # the largest median over the smallest, of the named figures
    for n in "$@"; do median_of "$n"; done | sort -g |
        awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%.2f", (low > 0 ? high / low : 0) }'
}

# The interactive figures, where the tools to drive them are at hand: the window's first
# frame on a private Xvfb, a key held in the window there and in tmux (the medians of their
# rounds), an idle zuvel in both, and key to screen in the terminal on a pseudo-terminal.
rounds_median() { sed -n 's/.*; median \([0-9.]*\)$/\1/p'; }  # of a held-key script
first_frame_ms=""
if command -v Xvfb >/dev/null; then
    echo "compare.sh: the window's first frame" >&2
    first_frame_ms=$(python3 "$here/firstframe_window.py" "$zuvel" "$work/small/QOB.LOG" "$runs" |
        awk '$1 == "median" { print $2 }')
fi
window_held_pc=""
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    echo "compare.sh: a key held in the window" >&2
    window_held_pc=$(sh "$here/heldkey_window.sh" "$zuvel" "$work/small/QOB.LOG" | rounds_median)
fi
held_pc=""
if command -v tmux >/dev/null; then
    echo "compare.sh: a key held in tmux" >&2
    held_pc=$(sh "$here/heldkey_terminal.sh" "$zuvel" "$work/small/QOB.LOG" | rounds_median)
fi
# An idle zuvel over 10 s, in tmux and in a window on a private Xvfb.
idle_of() { sed -n 's/.*: \([0-9.]*\) % of one core$/\1/p' | awk '{ printf "%.2f", $1 }'; }
idle_terminal=""
command -v tmux >/dev/null && idle_terminal=$(sh "$here/idle.sh" "$zuvel" "$work/small/QOB.LOG" terminal | idle_of)
idle_window=""
if command -v Xvfb >/dev/null; then
    display=$(python3 -c 'import os; print(next(n for n in range(300 + os.getpid() % 500, 1300) if not os.path.exists("/tmp/.X%d-lock" % n)))')
    Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null &
    xvfb=$!
    while [ ! -e "/tmp/.X11-unix/X$display" ]; do sleep 0.1; done
    idle_window=$(DISPLAY=":$display" sh "$here/idle.sh" "$zuvel" "$work/small/QOB.LOG" window | idle_of)
    kill $xvfb
fi
echo "compare.sh: key to screen in the terminal" >&2
key_latency=$(python3 "$here/latency_terminal.py" "$zuvel" "$work/small/QOB.LOG" | awk '$1 == "worst" { sub(/;$/, "", $4); print $2, $4 }')
key_worst=${key_latency%% *}

peak_kb=0
for folder in small large years month50; do
    /usr/bin/time -o "$work/peak" -f %M $(start_up $last_day "$work/$folder") >/dev/null 2>&1
    kb=$(tail -n 1 "$work/peak")
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
done
peak_mb=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')

# "met" or "MISSED": whether value (op) limit holds.
verdict() { awk -v v="$1" -v l="$3" "BEGIN { print (v $2 l) ? \"met\" : \"MISSED\" }"; }
same() { [ "$1" = "$2" ] && echo met || echo MISSED; }
# A Google Benchmark figure in microseconds, from the CSV: name, iterations, real_time,
# cpu_time, time_unit, ...
micros() {
    [ -n "$csv" ] && [ -f "$csv" ] || return 0
    awk -F, -v name="\"$1\"" -v median="\"$1_median\"" '$1 == name || $1 == median {
        f = $3; u = $5; gsub(/"/, "", u)
        printf "%.1f", u == "ns" ? f / 1000 : u == "ms" ? f * 1000 : u == "s" ? f * 1e6 : f
    }' "$csv"
}
limit() {  # what, value, unit, op, limit: a row of the targets; no value: not measured
    local bound="at most"
    [ "$4" = '>=' ] && bound="at least"
    if [ -n "$2" ]; then
        echo "| $1 | $2 $3 | $bound $5 $3 | $(verdict "$2" "$4" "$5") |"
    else
        echo "| $1 | not measured (its tools are missing) | $bound $5 $3 | |"
    fi
}
target_row() {  # what, benchmark, limit in us
    local us
    us=$(micros "$2")
    [ -n "$us" ] || return 0
    echo "| $1 | $us us | at most $3 us | $(verdict "$us" '<=' "$3") |"
}

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
years_spread=$(spread_ratio second before last)
{
    echo "# Benchmark results"
    echo
    echo "Written by \`make bench\` (bench/compare.sh)."
    echo "Machine: ${cpu:-unknown CPU}, $(nproc) cores; $(uname -sr); load $(cut -d' ' -f1-3 /proc/loadavg);" \
        "$(date -u '+%Y-%m-%d %H:%M UTC')."
    echo "Whole-process figures: medians of $runs rounds, the commands of a table in turn, after a"
    echo "warm-up round, on a monotonic clock; in brackets the lowest and the highest run."
    echo
    echo "## Targets"
    echo
    echo "| what | measured | target | |"
    echo "| --- | --- | --- | --- |"
    target_row "month tally of a full 64 KB window" BM_TallyMonthFullWindow 200
    target_row "complete redraw after a day move" BM_DayRedraw 1000
    target_row "composing one picture, worst case" BM_ComposeWorstCase 500
    target_row "composing one picture, typical" BM_ComposeTypical 500
    limit "headless start-up, 100 KB log, against \`zuvel --version\`" "$(ratio small/version)" x '<=' 2.5
    limit "100 MB log against 100 KB log" "$(ratio large/small)" x '<=' 1.2
    limit "40 years, 200 MB: second month, month before, last month, slowest against fastest" \
        "$years_spread" x '<=' 1.5
    limit "UP into a month without calls, beyond the start-up without it" "$(ratio up-last)" ms \
        '<=' 30
    limit "awk against ZUVEL on the last month of the 100 MB log" "$(ratio awk/large)" x '>=' 5
    limit "awk against ZUVEL on a 50 MB month" "$(ratio awk50/month50)" x '>=' 4
    limit "512 KB month without line ends against one with them" "$(ratio nolf/crlf)" x '<=' 3
    limit "peak memory of a whole headless run" "$peak_mb" MB '<=' 30
    limit "the window's first frame after the start (Xvfb, median)" "$first_frame_ms" ms '<=' 50
    limit "a key held in the terminal (tmux, 30 strokes a second), share of a core" "$held_pc" % '<=' 20
    limit "a key held in the window (Xvfb, 30 strokes a second), share of a core" \
        "$window_held_pc" % '<=' 5
    limit "an idle ZUVEL over 10 s, terminal, share of a core" "$idle_terminal" % '<=' 1
    limit "an idle ZUVEL over 10 s, window, share of a core" "$idle_window" % '<=' 1
    limit "key to screen in the terminal, the worst of ten presses that redraw the graphs" \
        "$key_worst" ms '<=' 50
    echo "| ZUVEL's total of the 100 MB log's last month equals awk's | $zuvel_says |" \
        "$awk_says | $(same "$zuvel_says" "$awk_says") |"
    echo "| ZUVEL's total of the 50 MB month equals awk's (its $awk50_says, seconds and yen in" \
        "32 bits as the tally sums them) | $zuvel50_says | $awk50_counted | $(same "$zuvel50_says" "$awk50_counted") |"
    echo "| sqlite3's total of the 100 MB log's last month equals awk's | $sqlite_says |" \
        "$awk_says | $(same "$sqlite_says" "$awk_says") |"
    echo
    echo "## The month of December 2026 in a 100 MB log"
    echo
    echo "| what | whole process | against ZUVEL |"
    echo "| --- | --- | --- |"
    echo "| ZUVEL, headless start-up (the screen drawn, the month tallied) | $(fig large) | 1 x |"
    echo "| ZUVEL on a 100 KB log of the same days | $(fig small) | |"
    echo "| \`zuvel --version\` (the process and its libraries) | $(fig version) | |"
    echo "| awk -f bench/month_total.awk | $(fig awk) | $(ratio awk/large) x |"
    echo "| grep ^26/12/ piped into that awk | $(fig grepawk) | $(ratio grepawk/large) x |"
    echo "| python3 bench/month_total.py | $(fig python) | $(ratio python/large) x |"
    echo "| sqlite3, the log loaded into a table, no index | $(fig sqlite) | $(ratio sqlite/large) x |"
    echo "| sqlite3, with an index on the month | $(fig sqliteindexed) | $(ratio sqliteindexed/large) x |"
    echo
    echo "sqlite3's figures leave out loading the log into the table (once, untimed)."
    echo
    echo "## Other logs"
    echo
    echo "| what | whole process |"
    echo "| --- | --- |"
    echo "| 40 years (200 MB), the log's second month | $(fig second) |"
    echo "| 40 years, the month before the log | $(fig before) |"
    echo "| 40 years, the last month | $(fig last) |"
    echo "| 40 years, the last month and UP into November 2026, which has no calls | $(fig up) |"
    echo "| one month of 50 MB, ZUVEL | $(fig month50) |"
    echo "| one month of 50 MB, awk | $(fig awk50) |"
    echo "| 512 KB of one month without line ends | $(fig nolf) |"
    echo "| 512 KB of one month in ordinary lines | $(fig crlf) |"
    echo "| the window's first frame (bench/firstframe_window.py, median of $runs launches) | ${first_frame_ms:-not measured}${first_frame_ms:+ ms} |"
    echo "| terminal key to screen, worst and median (bench/latency_terminal.py) | ${key_latency% *} ms, ${key_latency#* } ms |"
    if [ -n "$csv" ] && [ -f "$csv" ]; then
        echo
        echo "## Google Benchmark (real time, the median of five repetitions)"
        echo
        echo "BM_StartUpToFirstPoll is the start-up in-process only: bench/startup_bench.cpp says"
        echo "what it leaves out, which the whole-process figures above cover."
        echo
        echo "| benchmark | time | repetitions |"
        echo "| --- | --- | --- |"
        awk -F, '$1 ~ /^"BM_/ && $1 !~ /_(mean|stddev|cv)"$/ {
            n = $1; u = $5; gsub(/"/, "", n); gsub(/"/, "", u); sub(/_median$/, "", n)
            printf "| %s | %.3g %s | %s |\n", n, $3, u, $2 }' "$csv"
    fi
} >"$results"
cat "$results"
