#!/usr/bin/env bash
# Whole-process figures of ZUVEL beside the peers a user would try, and bench/results.md with
# them, the Google Benchmark figures and each target, its peer, the ratio, met or missed.
#
#   bash bench/compare.sh BUILD-DIR [BENCHMARK-CSV]
#
# Every timing is of a whole process on a monotonic clock (bench/runs.py): the commands of
# one table take turns for RUNS rounds (default 21; SHORT_RUNS, default 101, where each takes
# a few milliseconds) after a warm-up round, and each figure is the median with its spread
# (lowest .. highest); a ratio is the median of the ratios round by round, so that a machine
# busy with other work slows both sides of it alike. ZUVEL's
# start-up is the headless run `zuvel --display=none --clock=DAY --mount=C:DIR`, which ends at
# the program's first poll, with the month of DAY tallied; its month report is `zuvel
# --report=YYYY-MM --format=csv`. The logs are invented (zuvel-sample, and lines of it given
# other dates):
# - 1 MB of 40 years ending 2026-12-21: the report of March 1995 beside the awk program that
#   stops after the month (bench/month_days.awk) in mawk and gawk, and grep piped into mawk;
#   `zuvel --version` beside /bin/true, and a headless start on the log beside `--version`,
#   and one on the 100 KB log;
# - 100 KB and 100 MB ending 2026-12-21: ZUVEL on the last month beside the peers totalling
#   the same month of the 100 MB log: bench/month_total.awk, grep piped into it,
#   bench/month_total.py, and sqlite3 importing the log into a table, without and with an
#   index on the month; ZUVEL's month total (--report) must equal awk's, and so must sqlite3's;
# - 40 years, 1 GB, without November 2026: the log's second month, the month before it and
#   the last month; and UP from the last month into the missing one;
# - one month of 50 MB, March 1995: ZUVEL beside awk, and its report beside the bare C pass
#   over the file (bench/linecount.c: 64 KB reads, memchr line count), the floor of a reader;
# - 512 KB of one month without line ends beside 512 KB of ordinary lines of that month;
# - the 100 KB log shown: the window's first frame, a key held in tmux, key to screen in the
#   terminal (each where its tools are at hand).
set -eu

build=$(cd "$1" && pwd)
csv=${2:-}
runs=${RUNS:-21}
# Commands of a few milliseconds take more rounds: on a busy machine one of them can take
# several times its median.
short_runs=${SHORT_RUNS:-101}
here=$(cd "$(dirname "$0")" && pwd)
results=$here/results.md
zuvel=$build/zuvel
sample=$build/zuvel-sample
last_day=2026-12-21
month=26/12/

for tool in "$zuvel" "$sample"; do
    [ -x "$tool" ] || { echo "compare.sh: $tool is not built" >&2; exit 1; }
done
for tool in /usr/bin/time sqlite3 python3 mawk gawk cc; do
    command -v $tool >/dev/null || { echo "compare.sh: $tool is missing (make deps)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/small" "$work/large" "$work/decades" "$work/years" "$work/month50" "$work/nolf" \
    "$work/crlf"
cc -O2 -o "$work/linecount" "$here/linecount.c"
# Every ZUVEL run reads a config file, as a user's would: the figures hold with it read.
mkdir -p "$work/config/zuvel"
printf '# what a user keeps\nwatch = yes\nterminal-graphics = auto\ncycle-day = 1\n' \
    >"$work/config/zuvel/config"
export XDG_CONFIG_HOME="$work/config"
echo "compare.sh: writing the logs" >&2
"$sample" --end=$last_day --size=100000 --out="$work/small/QOB.LOG" >/dev/null
"$sample" --end=$last_day --size=100000000 --out="$work/large/QOB.LOG" >/dev/null
"$sample" --end=$last_day --years=40 --size=1000000 --out="$work/decades/QOB.LOG" >/dev/null
"$sample" --end=$last_day --years=40 --size=1000000000 --out="$work/years/full.log" >/dev/null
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
redate 50000000 95/03 >"$work/month50/QOB.LOG"
redate 524288 95/03 >"$work/crlf/QOB.LOG"
python3 -c "open('$work/nolf/QOB.LOG', 'wb').write(b'95/03/01' * 65536)"

start_up() {  # DAY FOLDER [KEYS]
    echo "$zuvel --display=none --clock=${1}T22:30:00 --mount=C:$2${3:+ --keys=$3}"
}
report() {  # YYYY-MM FOLDER
    echo "$zuvel --mount=C:$2 --report=$1 --format=csv"
}
awk_total() {  # MONTH LOG
    echo "LC_ALL=C awk -v month=$1 -f $here/month_total.awk $2"
}
days_awk() {  # AWK MONTH [LOG]: the awk that stops after the month, per day
    echo "LC_ALL=C $1 -v month=$2 -f $here/month_days.awk${3:+ $3}"
}

# ZUVEL's total of a month beside awk's: "YY/MM/ calls N seconds N yen N" from the report.
zuvel_total() {  # YYYY-MM FOLDER
    $(report "$1" "$2") | awk -F, -v m="${1:2:2}/${1:5:2}/" \
        '$1 == "day" && $2 == 0 { printf "%s calls %d seconds %d yen %d\n", m, $4, $5, $6 }'
}
# ZUVEL's days of a month with calls as bench/month_days.awk prints them.
zuvel_days() {  # YYYY-MM FOLDER
    echo "day,calls,seconds,yen"
    $(report "$1" "$2") | awk -F, -v m="${1:2:2}/${1:5:2}/" \
        '$1 == "day" && $2 > 0 && $4 > 0 { printf "%s%02d,%d,%d,%d\n", m, $2, $4, $5, $6 }'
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
awk50_says=$(eval "$(awk_total 95/03/ "$work/month50/QOB.LOG")")
awk50_counted=$(echo "$awk50_says" | as_counted)
zuvel50_says=$(zuvel_total 1995-03 "$work/month50")
mawk_days=$(eval "$(days_awk mawk 95/03/ "$work/decades/QOB.LOG")")
zuvel_days=$(zuvel_days 1995-03 "$work/decades")

# sqlite3 as a user would ask it: the log imported whole into a table of lines (the ASCII
# mode reads each line as it is, quotes and all), an index on the month where it has one,
# then the month's sums; all in memory, the import and the index timed with the query.
sqlite_script() {  # INDEX: with the index on the month, or without it
    echo 'CREATE TABLE log (line TEXT);'
    echo '.mode ascii'
    echo '.separator "\037" "\n"'
    echo ".import $work/large/QOB.LOG log"
    [ "$1" = yes ] && echo 'CREATE INDEX log_month ON log (substr(line, 1, 6));'
    echo '.mode list'
    echo '.separator " "'
    echo "SELECT '$month calls', count(*), 'seconds', sum(substr(line, 23, 2) * 3600 +" \
        "substr(line, 26, 2) * 60 + substr(line, 29, 2)), 'yen'," \
        "sum(CAST(substr(line, 35, 5) AS INTEGER)) FROM log WHERE substr(line, 1, 6) = '$month';"
}
sqlite_script no >"$work/plain.sql"
sqlite_script yes >"$work/indexed.sql"
sqlite_says=$(sqlite3 :memory: ".read $work/plain.sql")

echo "compare.sh: timing, $runs or $short_runs rounds a table" >&2
# The starts measured against --version take their turns among commands of a few milliseconds:
# in the table of the 100 MB log's peers a start follows sqlite's import of the whole log,
# and whatever runs right after a process of seconds takes a third longer or more.
python3 "$here/runs.py" "$short_runs" \
    "report=$(report 1995-03 "$work/decades")" \
    "mawk=$(days_awk mawk 95/03/ "$work/decades/QOB.LOG")" \
    "gawk=$(days_awk gawk 95/03/ "$work/decades/QOB.LOG")" \
    "grepmawk=grep ^95/03/ $work/decades/QOB.LOG | $(days_awk mawk 95/03/)" \
    "true=/bin/true" \
    "version1=$zuvel --version" \
    "headless=$(start_up 1995-03-10 "$work/decades")" \
    "small1=$(start_up $last_day "$work/small")" \
    RATIO=report/mawk RATIO=report/gawk RATIO=report/grepmawk RATIO=version1/true \
    RATIO=headless/version1 RATIO=small1/version1 >"$work/decades.runs"
python3 "$here/runs.py" "$runs" \
    "small=$(start_up $last_day "$work/small")" \
    "large=$(start_up $last_day "$work/large")" \
    "version=$zuvel --version" \
    "awk=$(awk_total $month "$work/large/QOB.LOG")" \
    "grepawk=grep -a ^$month $work/large/QOB.LOG | $(awk_total $month -)" \
    "python=python3 $here/month_total.py $work/large/QOB.LOG $month" \
    "sqlite=sqlite3 :memory: \".read $work/plain.sql\"" \
    "sqliteindexed=sqlite3 :memory: \".read $work/indexed.sql\"" \
    RATIO=large/small RATIO=large/awk RATIO=large/grepawk \
    RATIO=large/python RATIO=large/sqlite RATIO=large/sqliteindexed >"$work/peers"
python3 "$here/runs.py" "$short_runs" \
    "second=$(start_up 1987-01-31 "$work/years")" \
    "before=$(start_up 1986-11-30 "$work/years")" \
    "last=$(start_up $last_day "$work/years")" \
    "up=$(start_up $last_day "$work/years" UP)" \
    RATIO=second/last RATIO=before/last DIFF=up-last >"$work/years.runs"
python3 "$here/runs.py" "$runs" \
    "month50=$(start_up 1995-03-10 "$work/month50")" \
    "awk50=$(awk_total 95/03/ "$work/month50/QOB.LOG")" \
    "report50=$(report 1995-03 "$work/month50")" \
    "linecount50=$work/linecount $work/month50/QOB.LOG" \
    RATIO=month50/awk50 RATIO=report50/linecount50 >"$work/month50.runs"
python3 "$here/runs.py" "$short_runs" \
    "nolf=$(start_up 1995-03-10 "$work/nolf")" \
    "crlf=$(start_up 1995-03-10 "$work/crlf")" \
    RATIO=nolf/crlf >"$work/lineends.runs"

# fig NAME: "median ms (lowest .. highest)"; ratio NAME: the median ratio or difference.
fig() { awk -v n="$1" '$1 == n { printf "%.1f ms (%.1f .. %.1f)", $2, $3, $4 }' "$work"/*.runs "$work/peers"; }
ratio() {  # NAME [DIGITS]
    awk -v n="$1" -v d="${2:-2}" '$1 == n { printf "%." d "f", $2 }' "$work"/*.runs "$work/peers"
}
# against NAME: the peer's time over ZUVEL's, of the ratio NAME (ZUVEL's over the peer's).
against() { awk -v n="$1" '$1 == n { printf "%.2f", ($2 > 0 ? 1 / $2 : 0) }' "$work"/*.runs "$work/peers"; }
largest_ratio() {  # of the named ratios
    for n in "$@"; do ratio "$n" && echo; done | sort -g | tail -n 1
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
for run in "small $last_day" "large $last_day" "decades 1995-03-10" "years $last_day" \
    "month50 1995-03-10"; do
    set -- $run
    /usr/bin/time -o "$work/peak" -f %M $(start_up "$2" "$work/$1") >/dev/null 2>&1
    kb=$(tail -n 1 "$work/peak")
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
done
peak_mb=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')

# "met" or "MISSED": whether value (op) limit holds; the limit may be a quotient (1/1.5).
verdict() { awk -v v="$1" "BEGIN { print (v $2 ($3)) ? \"met\" : \"MISSED\" }"; }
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
# The measure against its target, as a ratio that is 1 or less where the target is met.
to_target() { awk -v v="$1" -v l="$2" 'BEGIN { printf "%.2f", (l > 0 ? v / l : 0) }'; }
limit() {  # what, value, unit, limit: a row of the targets (at most); no value: not measured
    if [ -n "$2" ]; then
        echo "| $1 | $2 $3 | at most $4 $3 | $(to_target "$2" "$4") | $(verdict "$2" '<=' "$4") |"
    else
        echo "| $1 | not measured (its tools are missing) | at most $4 $3 | | |"
    fi
}
# A row of the peers: what ZUVEL does, its peer, their figures (NAME/PEER) and the ratio of
# ZUVEL's time to the peer's against its limit (at most).
peer_row() {  # what, peer, ratio name, limit
    local zuvel_name=${3%/*} peer_name=${3#*/} value
    value=$(ratio "$3" 3)
    echo "| $1 | $2 | $(fig "$zuvel_name") | $(fig "$peer_name") | $value x | at most $4 x |" \
        "$(verdict "$value" '<=' "$4") |"
}
target_row() {  # what, benchmark, limit in us
    local us
    us=$(micros "$2")
    [ -n "$us" ] || return 0
    echo "| $1 | $us us | at most $3 us | $(to_target "$us" "$3") | $(verdict "$us" '<=' "$3") |"
}

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
years_slowest=$(largest_ratio second/last before/last)
{
    echo "# Benchmark results"
    echo
    echo "Written by \`make bench\` (bench/compare.sh)."
    echo "Machine: ${cpu:-unknown CPU}, $(nproc) cores; $(uname -sr); load $(cut -d' ' -f1-3 /proc/loadavg);" \
        "$(date -u '+%Y-%m-%d %H:%M UTC')."
    echo "Whole-process figures: medians of $runs rounds ($short_runs for the tables of commands of a few"
    echo "milliseconds: the 1 MB log, the 1 GB log, the line ends), the commands of a table in turn,"
    echo "after a warm-up round, on a monotonic clock; in brackets the lowest and the highest run."
    echo
    echo "## Targets"
    echo
    echo "Each measure beside its target, and their ratio (1 or less: met)."
    echo
    echo "| what | measured | target | ratio | |"
    echo "| --- | --- | --- | --- | --- |"
    target_row "month tally of a full 64 KB window" BM_TallyMonthFullWindow 200
    target_row "complete redraw after a day move" BM_DayRedraw 1000
    target_row "composing one picture, worst case" BM_ComposeWorstCase 500
    target_row "composing one picture, typical" BM_ComposeTypical 500
    limit "100 MB log against 100 KB log" "$(ratio large/small)" x 1.2
    limit "40 years, 1 GB: the second month and the month before the log, the slower against the last month" \
        "$years_slowest" x 1.5
    limit "UP into a month without calls, beyond the start-up without it" "$(ratio up-last)" ms \
        30
    limit "512 KB month without line ends against one with them" "$(ratio nolf/crlf)" x 3
    limit "peak memory of a whole headless run" "$peak_mb" MB 30
    limit "the window's first frame after the start (Xvfb, median)" "$first_frame_ms" ms 50
    limit "a key held in the terminal (tmux, 30 strokes a second), share of a core" "$held_pc" % 20
    limit "a key held in the window (Xvfb, 30 strokes a second), share of a core" \
        "$window_held_pc" % 5
    limit "an idle ZUVEL over 10 s, terminal, share of a core" "$idle_terminal" % 1
    limit "an idle ZUVEL over 10 s, window, share of a core" "$idle_window" % 1
    limit "key to screen in the terminal, the worst of ten presses that redraw the graphs" \
        "$key_worst" ms 50
    echo "| ZUVEL's total of the 100 MB log's last month equals awk's | $zuvel_says |" \
        "$awk_says | | $(same "$zuvel_says" "$awk_says") |"
    echo "| ZUVEL's total of the 50 MB month equals awk's (its $awk50_says, seconds and yen in" \
        "32 bits as the tally sums them) | $zuvel50_says | $awk50_counted | | $(same "$zuvel50_says" "$awk50_counted") |"
    echo "| sqlite3's total of the 100 MB log's last month equals awk's | $sqlite_says |" \
        "$awk_says | | $(same "$sqlite_says" "$awk_says") |"
    echo "| ZUVEL's days of March 1995 in the 1 MB log of 40 years equal mawk's" \
        "(bench/month_days.awk) | $(echo "$zuvel_days" | tail -n +2 | wc -l) days |" \
        "$(echo "$mawk_days" | tail -n +2 | wc -l) days | | $(same "$zuvel_days" "$mawk_days") |"
    echo
    echo "## Against the peers"
    echo
    echo "Each ratio is ZUVEL's time over the peer's, the median of the rounds' ratios."
    echo
    echo "| ZUVEL | peer | ZUVEL's time | peer's time | ratio | target | |"
    echo "| --- | --- | --- | --- | --- | --- | --- |"
    peer_row "March 1995 of the 1 MB log of 40 years: \`--report=1995-03 --format=csv\`" \
        "\`LC_ALL=C mawk -f bench/month_days.awk\`, which stops after the month" report/mawk 1
    peer_row "the same report" "\`LC_ALL=C gawk -f bench/month_days.awk\`, which stops" \
        report/gawk 1/1.5
    peer_row "the same report" "\`grep ^95/03/ LOG | LC_ALL=C mawk -f bench/month_days.awk\`" \
        report/grepmawk 1/1.5
    peer_row "\`zuvel --version\`" "\`/bin/true\`" version1/true 1.5
    peer_row "a headless start on the 1 MB log, March 1995" "\`zuvel --version\`" \
        headless/version1 1.5
    peer_row "a headless start on a 100 KB log, December 2026" "\`zuvel --version\`" \
        small1/version1 1.5
    peer_row "a 50 MB month, March 1995: \`--report=1995-03 --format=csv\`" \
        "the bare C pass, bench/linecount.c (64 KB reads, memchr line count)" \
        report50/linecount50 2
    peer_row "the last month of the 100 MB log, a headless start" \
        "\`LC_ALL=C awk -f bench/month_total.awk\` (gawk)" large/awk 1/5
    peer_row "a 50 MB month, a headless start" "\`LC_ALL=C awk -f bench/month_total.awk\`" \
        month50/awk50 1/4
    echo
    echo "## The month of December 2026 in a 100 MB log"
    echo
    echo "| what | whole process | against ZUVEL |"
    echo "| --- | --- | --- |"
    echo "| ZUVEL, headless start-up (the screen drawn, the month tallied) | $(fig large) | 1 x |"
    echo "| ZUVEL on a 100 KB log of the same days | $(fig small) | |"
    echo "| \`zuvel --version\` (the process and its libraries) | $(fig version) | |"
    echo "| awk -f bench/month_total.awk | $(fig awk) | $(against large/awk) x |"
    echo "| grep ^26/12/ piped into that awk | $(fig grepawk) | $(against large/grepawk) x |"
    echo "| python3 bench/month_total.py | $(fig python) | $(against large/python) x |"
    echo "| sqlite3, the log imported into a table, no index | $(fig sqlite) | $(against large/sqlite) x |"
    echo "| sqlite3, the log imported, an index on the month made | $(fig sqliteindexed) |" \
        "$(against large/sqliteindexed) x |"
    echo
    echo "sqlite3's figures include what a query needs first: the log imported into a table of"
    echo "lines in memory, and the index made where there is one."
    echo
    echo "## Other logs"
    echo
    echo "| what | whole process |"
    echo "| --- | --- |"
    echo "| 40 years (1 GB), the log's second month | $(fig second) |"
    echo "| 40 years, the month before the log | $(fig before) |"
    echo "| 40 years, the last month | $(fig last) |"
    echo "| 40 years, the last month and UP into November 2026, which has no calls | $(fig up) |"
    echo "| one month of 50 MB, ZUVEL | $(fig month50) |"
    echo "| one month of 50 MB, ZUVEL's report | $(fig report50) |"
    echo "| one month of 50 MB, the bare C pass | $(fig linecount50) |"
    echo "| one month of 50 MB, awk | $(fig awk50) |"
    echo "| 512 KB of one month without line ends | $(fig nolf) |"
    echo "| 512 KB of one month in ordinary lines | $(fig crlf) |"
    echo "| the window's first frame (bench/firstframe_window.py, median of $runs launches) | ${first_frame_ms:-not measured}${first_frame_ms:+ ms} |"
    echo "| terminal key to screen, worst and median (bench/latency_terminal.py) | ${key_latency% *} ms, ${key_latency#* } ms |"
    if [ -n "$(micros BM_TallyMonthFullWindow)" ]; then
        echo
        echo "## The month tally of a full 64 KB window, part by part"
        echo
        echo "| part | time | share of the whole tally |"
        echo "| --- | --- | --- |"
        whole=$(micros BM_TallyMonthFullWindow)
        for part in "the month's search:BM_TallyPart/search" \
            "the clear of the window's planes:BM_TallyPart/planeclear" \
            "the window's load and scan, progress and additions:BM_TallyWindowScan/manual_time" \
            "the graphs, day axis included:BM_TallyPart/graphs" \
            "the whole tally:BM_TallyMonthFullWindow" \
            "the tally as the month report runs it, nothing drawn:BM_TallyMonthUndrawn"; do
            us=$(micros "${part#*:}")
            echo "| ${part%%:*} | $us us | $(awk -v p="$us" -v w="$whole" 'BEGIN { printf "%.0f %%", 100 * p / w }') |"
        done
    fi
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
