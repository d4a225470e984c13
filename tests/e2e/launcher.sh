#!/bin/sh
# The launcher with a log of one's own, as a table of command lines: each gives its exit
# status, what stdout holds and the one stderr line (or none) that says what went wrong.
# --log mounts the log's folder and keeps the DOS options; a host path in the DOS tail is
# refused naming --log; host options count after the tail too; --date opens on a day or on
# the log's last record's; a log not found is named in English with the host path looked
# for; a report on a log that cannot be read says so and exits 1; auto with neither a window
# nor a terminal says how to write the screen as a PNG instead.
# Usage: sh launcher.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "$2" && pwd)
tmp=$(mktemp -d) || exit 1
trap 'chmod -R u+rwx "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/calls" "$tmp/work"
"$build/zuvel-sample" --end=1995-03-20 --years=1 --out="$tmp/calls/QOB.LOG" >/dev/null ||
    fail "zuvel-sample"
log=$tmp/calls/QOB.LOG
cp "$log" "$tmp/before"

# case STATUS STDOUT STDERR ARG...: run in $tmp/work (C: is that folder) without a display
# or a terminal; stdout holds the text STDOUT (empty: is empty), stderr is empty or one line
# holding STDERR.
case_() {
    want=$1 out=$2 err=$3
    shift 3
    (cd "$tmp/work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$zuvel" "$@") \
        >"$tmp/out" 2>"$tmp/err" </dev/null
    status=$?
    [ "$status" -eq "$want" ] || fail "$*: status $status, not $want: $(cat "$tmp/err")"
    if [ -n "$out" ]; then
        grep -qF -- "$out" "$tmp/out" || fail "$*: stdout lacks $out: $(head -c 300 "$tmp/out")"
    else
        [ -s "$tmp/out" ] && fail "$*: wrote to stdout: $(head -c 300 "$tmp/out")"
    fi
    lines=$(wc -l <"$tmp/err")
    if [ -n "$err" ]; then
        [ "$lines" -eq 1 ] || fail "$*: $lines stderr lines, not 1: $(cat "$tmp/err")"
        grep -qF -- "$err" "$tmp/err" || fail "$*: stderr lacks $err: $(cat "$tmp/err")"
    else
        [ -s "$tmp/err" ] && fail "$*: wrote to stderr: $(cat "$tmp/err")"
    fi
    return 0
}

json='--format=json'
case_ 0 '"taxRate": 5' '' "--log=$log" --report=1995-03 $json -- /T5
case_ 0 '"log": "A:\\QOB.LOG"' '' /T5 "--log=$log" --report=1995-03 $json
case_ 0 '"log": "B:\\QOB.LOG"' '' "--mount=A:$tmp" "--log=$log" --report=1995-03 $json
case_ 0 '"taxRate": 7' '' "--mount=C:$tmp" 'c:\calls\qob.log' --report=1995-03 /t7 $json
cp "$log" "$tmp/calls/CALLS123.LOG"
case_ 0 '"log": "A:\\CALLS123.LOG"' '' "--log=$tmp/calls/CALLS123.LOG" --report=1995-03 $json
# The value of a host option as the next argument, and the month of the last record.
"$zuvel" "--log=$log" --report=1995-03 $json >"$tmp/joined" || fail "no report with ="
case_ 0 '"yen"' '' --log "$log" --report 1995-03 --format json
cmp -s "$tmp/out" "$tmp/joined" || fail "--log PATH --report M --format json differs from the = form"
case_ 0 '"month": "1995-03"' '' --report=last "--log=$log" $json
cmp -s "$tmp/out" "$tmp/joined" || fail "--report=last is not the log's last month, March 1995"
case_ 1 'A:\NOSUCH.LOGファイルが見つかりません' 'NOSUCH.LOG: looked for' \
    --report=last "--log=$tmp/calls/NOSUCH.LOG"
case_ 2 '' '--report: a report shows no screen, so it takes no --keys' \
    "--log=$log" --report=1995-03 --keys=RIGHT
# --log takes any path the user can read, links followed, a long name under its DOS alias:
# the log's figures each time; so does a mounted folder whose QOB.LOG is a link.
figures() { grep -v '"log": ' "$1"; }
figures "$tmp/joined" >"$tmp/figures"
mkdir -p "$tmp/any/calls" "$tmp/any/my calls" "$tmp/any/a/b/c" "$tmp/any/linked"
cp "$log" "$tmp/any/calls/december-2026.log"
cp "$log" "$tmp/any/my calls/Calls March 1995.log"
cp "$log" "$tmp/any/a/b/c/very-long-name-of-a-log.txt"
ln -s "$log" "$tmp/any/linked/QOB.LOG"
ln -s "$log" "$tmp/any/mine.log"
cp "$log" "$tmp/any/通話記録 1995.log"
for path in 'calls/december-2026.log:DECEMB~1.LOG' 'my calls/Calls March 1995.log:CALLSM~1.LOG' \
    'a/b/c/very-long-name-of-a-log.txt:VERY-L~1.TXT' 'mine.log:MINE.LOG' 'linked/QOB.LOG:QOB.LOG' \
    '通話記録 1995.log:通話記~1.LOG'; do
    case_ 0 "\"log\": \"A:\\\\${path#*:}\"" '' "--log=$tmp/any/${path%:*}" --report=1995-03 $json
    figures "$tmp/out" | cmp -s - "$tmp/figures" || fail "--log=${path%:*}: other figures"
done
case_ 0 '"log": "QOB.LOG"' '' "--mount=C:$tmp/any/linked" --report=1995-03 $json
figures "$tmp/out" | cmp -s - "$tmp/figures" || fail "C: on a folder whose QOB.LOG is a link: other figures"
case_ 1 'A:\LONGNA~1.LOGファイルが見つかりません' \
    "zuvel: A:\\LONGNA~1.LOG: looked for $(cd "$tmp/any" && pwd -P)/long name, not there.log" \
    --display=none "--log=$tmp/any/long name, not there.log"
case_ 2 '' "$log: a host path in the DOS command tail" --report=1995-03 -- "$log"
case_ 2 '' '--log=PATH, a folder as --mount=X:DIR' --report=1995-03 "$tmp/calls"
case_ 2 '' './: a host path' --report=1995-03 ./
case_ 2 '' '--format: only a report has a format' $json "--log=$log"
case_ 2 '' '--log=/no/such/QOB.LOG: no such folder /no/such' --log=/no/such/QOB.LOG
case_ 1 'A:\NOSUCH.LOGファイルが見つかりません' \
    "zuvel: A:\\NOSUCH.LOG: looked for $(cd "$tmp/calls" && pwd -P)/NOSUCH.LOG" \
    --display=none "--log=$tmp/calls/NOSUCH.LOG"
case_ 2 '' 'the DOS command tail names a log as well' "--log=$log" 'c:\qob.log'
case_ 2 '' '--date: --clock sets the DOS date as well' --date=last --clock=1995-03-07T00:00:00
mkdir "$tmp/twins"
cp "$log" "$tmp/twins/qob.log"
cp "$log" "$tmp/twins/QOB.LOG"
case_ 2 '' "DOS finds $tmp/twins/QOB.LOG under the name A:\\QOB.LOG" "--log=$tmp/twins/qob.log"
long=$(printf '/M%0124d' 0)
case_ 2 '' 'the DOS command tail is 128 bytes, more than DOS takes (126)' --report=1995-03 "$long" x
case_ 1 'C:\NOSUCH.LOGファイルが見つかりません' \
    "zuvel: C:\\NOSUCH.LOG: looked for $(cd "$tmp/work" && pwd -P)/NOSUCH.LOG" \
    --display=none 'c:\nosuch.log'
case_ 1 'D:\QOB.LOGファイルが見つかりません' \
    'zuvel: D:\QOB.LOG: no folder is mounted as its drive (add --mount=D:DIR)' \
    --report=1995-03 'd:\qob.log'

# --date: the screen opens on that day, or on the last record's (the log ends on the 20th).
case_ 0 '' '' --display=none "--log=$log" --date=1995-03-07 "--screen=$tmp/d7"
grep -q '７日合計' "$tmp/d7.txt" && grep -q '1995\. 3' "$tmp/d7.txt" ||
    fail "--date=1995-03-07 opened elsewhere: $(cat "$tmp/d7.txt")"
case_ 0 '' '' --display=none "--log=$log" --date=last "--screen=$tmp/last"
grep -q '２０日合計' "$tmp/last.txt" && grep -q '1995\. 3' "$tmp/last.txt" ||
    fail "--date=last opened elsewhere: $(cat "$tmp/last.txt")"
# Years 80 to 99 are the 1900s.
printf '80/12/15     10:00:00 00:01:00       10   NET[00]\r\n' >"$tmp/work/OLD.LOG"
case_ 0 '' '' --display=none --date=last "--screen=$tmp/old" 'c:old.log'
grep -q '１５日合計' "$tmp/old.txt" && grep -q '1980\. 12' "$tmp/old.txt" ||
    fail "--date=last on a log of 1980 opened elsewhere: $(cat "$tmp/old.txt")"
printf 'no records here\r\n' >"$tmp/work/NONE.LOG"
case_ 2 '' 'NONE.LOG: no line begins with a record' --display=none --date=last 'c:none.log'
# A FIFO for a log never makes a start wait: --date=last and the tail's name find no log,
# --log says it is no log; a FIFO or a device through a DOS name is no regular file.
mkfifo "$tmp/work/PIPE.LOG" "$tmp/calls/FIFO.LOG" || fail "no FIFO"
case_ 1 'C:PIPE.LOGファイルが見つかりません' "C:PIPE.LOG: $tmp/work/PIPE.LOG is not a regular file" \
    --display=none --date=last 'c:pipe.log'
ln -s /dev/null "$tmp/work/NULL.LOG"
case_ 1 'C:NULL.LOGファイルが見つかりません' 'NULL.LOG is not a regular file' --display=none 'c:null.log'
case_ 2 '' "--log=$tmp/calls/FIFO.LOG: not a regular file" --display=none "--log=$tmp/calls/FIFO.LOG"
: >"$tmp/work/EMPTY.LOG"
case_ 1 'C:EMPTY.LOGファイルが見つかりません' 'zuvel: C:EMPTY.LOG is ' \
    --display=none --date=last 'c:empty.log'

# A log that cannot be read: the report says so and ends with status 1 (the screen keeps the
# program's own way). Root reads what the mode forbids; a write-only kernel file stands in.
if [ "$(id -u)" -ne 0 ]; then
    mkdir "$tmp/locked"
    cp "$log" "$tmp/locked/QOB.LOG"
    chmod 000 "$tmp/locked/QOB.LOG"
    case_ 1 '' 'cannot be read' "--log=$tmp/locked/QOB.LOG" --report=1995-03
elif [ -f /sys/bus/pci/rescan ] && ! head -c1 /sys/bus/pci/rescan >/dev/null 2>&1; then
    case_ 1 '' 'zuvel: C:\RESCAN (/sys/bus/pci/rescan) cannot be read' \
        --mount=C:/sys/bus/pci --report=1995-03 'c:\rescan'
fi

# Neither a window nor a terminal: one line, with the command that writes a PNG instead.
case_ 0 '' 'running headless; ' "--log=$log"
grep -qF -- "--display=none --screen=zuvel --log=$log writes the screen to zuvel.png" "$tmp/err" ||
    fail "no PNG command: $(cat "$tmp/err")"
(cd "$tmp/work" && eval "$(sed 's/.*running headless; \(.*\) writes the screen.*/\1/' "$tmp/err")") \
    >/dev/null 2>&1 || fail "the PNG command failed: $(cat "$tmp/err")"
[ -s "$tmp/work/zuvel.png" ] || fail "the PNG command wrote no zuvel.png"

cmp -s "$log" "$tmp/before" || fail "the log was changed"
exit 0
