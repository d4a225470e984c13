# Shared by the hardening scripts (sourced): a scratch folder, ZUVEL runs with a time limit,
# and the checks that every screen of such a run must pass. Needs $zuvel set.
tmp=$(mktemp -d) || exit 1
trap 'chmod -R u+rwx "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run_zuvel DIR PREFIX KEYS [TAIL ...]: ZUVEL with DIR as C:, the key script KEYS and the
# screen files PREFIX-N.*; the exit status in $status (124 when it had to be stopped).
run_zuvel() {
    dir=$1 prefix=$2 keys=$3
    shift 3
    timeout 120 "$zuvel" --display=none "--mount=C:$dir" --clock=1995-03-07T21:30:00 \
        "--screen=$prefix" "--keys=$keys" -- "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
    status=$?
}

# main_screen FILE: a main screen read back: 25 rows, the title row first, and no character
# that the read-back could not make sense of.
main_screen() {
    [ "$(wc -l <"$1")" -eq 25 ] || fail "$1 has $(wc -l <"$1") lines"
    head -n 1 "$1" | grep -q '^  ZUVEL  Ver1\.0' || fail "$1: no title row: $(head -n 1 "$1")"
    if grep -q "$(printf '\357\277\275')" "$1"; then
        fail "$1 holds cells that do not read back: $(cat "$1")"
    fi
}

# browser_screen FILE: the log browser read back: 25 rows, its heading first.
browser_screen() {
    [ "$(wc -l <"$1")" -eq 25 ] || fail "$1 has $(wc -l <"$1") lines"
    head -n 1 "$1" | grep -q '^ アクセス日' || fail "$1: no browser heading: $(head -n 1 "$1")"
}
