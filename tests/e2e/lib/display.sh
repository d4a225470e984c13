# Shared by the display tests; sourced after `tools` is set to the commands they need.
# Sets zuvel and build from $1 and $2 (absolute), skips (exit 77) when a tool is missing,
# makes $tmp with a sample log QOB.LOG, and gives `headless KEYS NAME`: the screen files
# $tmp/NAME.* of a headless run with the key script KEYS at $clock, and `within WHAT COND`
# (waits for a condition).
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "$2" && pwd)
lib=$(cd "$(dirname "$0")/lib" && pwd)  # the scripts' helpers (ptyterm.py)
for tool in $tools; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
tmp=$(mktemp -d)
clock=2026-12-20T12:00:00
"$build/zuvel-sample" --end=2026-12-20 --years=1 --out="$tmp/QOB.LOG" >/dev/null || exit 1

headless() {
    (cd "$tmp" && "$zuvel" --display=none --clock=$clock ${1:+--keys="$1"} --screen="$tmp/$2" \
        QOB.LOG >/dev/null 2>&1) || { echo "FAIL: headless run with keys '$1'"; exit 1; }
}

# wait_text TEXT: waits up to 10 s for the pane z of the tmux server $sock to show TEXT.
wait_text() {
    n=0
    until tmux -L $sock capture-pane -p -t z | grep -q -- "$1"; do
        n=$((n + 1))
        [ $n -gt 100 ] && return 1
        sleep 0.1
    done
}

# within WHAT CONDITION [TENTHS]: waits up to TENTHS tenths of a second (50) for the shell
# condition to hold, else fails with WHAT (the script's own fail).
within() {
    i=0
    until eval "$2"; do
        i=$((i + 1))
        [ $i -gt "${3:-50}" ] && fail "$1"
        sleep 0.1
    done
}
