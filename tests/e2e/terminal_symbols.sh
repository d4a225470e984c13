#!/bin/sh
# The terminal in symbols mode, in 80 x 25 tmux panes: every change shown, so that after any
# keys and clock ticks the pane's cells, colours included, are those a fresh start in that
# state draws; any code in a net name is safe to show; Ctrl+Z gives the terminal back to an
# interactive shell and fg takes it again.
# $1: build/zuvel, $2: the build folder (for zuvel-sample). Exit 77: a tool is missing.
tools="tmux perl bash"
. "$(dirname "$0")/lib/display.sh"
socks=""
trap 'for s in $socks; do tmux -L $s kill-server 2>/dev/null; done; rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*"
    for s in $socks; do
        echo "--- pane $s:"
        tmux -L $s capture-pane -p -t z 2>/dev/null
    done
    exit 1
}

# pane NAME SHELL: a new 80 x 25 tmux server NAME running SHELL in $tmp.
pane() {
    socks="$socks zuvel-sym-$$-$1"
    tmux -L zuvel-sym-$$-$1 new-session -d -x 80 -y 25 -s z -c "$tmp" "$2" ||
        fail "tmux would not start"
}
send() { tmux -L zuvel-sym-$$-$1 send-keys -t z "$2" ${3:+"$3"}; }
# The pane's cells with their colours, the running clock's seconds (and its blinking dot)
# masked.
cells() {
    tmux -L zuvel-sym-$$-$1 capture-pane -e -p -t z |
        perl -pe 's/(\d\d:\d\d)(?:\e\[[\d;]*m)*[. ](?:\e\[[\d;]*m)*\d\d/$1 CLOCK/g'
}
wait_for() {
    n=0
    until tmux -L zuvel-sym-$$-$1 capture-pane -p -t z | grep -q -- "$2"; do
        n=$((n + 1))
        [ $n -gt 100 ] && fail "pane $1 never showed '$2'"
        sleep 0.1
    done
}
# Waits up to 10 s for pane $1's cells to settle equal to those of pane $2.
same_cells() {
    n=0
    until [ "$(cells $1)" = "$(cells $2)" ]; do
        n=$((n + 1))
        if [ $n -gt 100 ]; then
            cells $1 >"$tmp/a.txt"
            cells $2 >"$tmp/b.txt"
            diff "$tmp/a.txt" "$tmp/b.txt" | head -10
            fail "$3: the cells differ from a fresh start's"
        fi
        sleep 0.1
    done
}
zuvel_cmd() {  # CLOCK [KEYS]
    echo "'$zuvel' --display=terminal --terminal-graphics=symbols --clock=$1 ${2:+--keys='$2'} QOB.LOG; echo ZUVEL-ENDED-\$?; sleep 60"
}

# The clock passes 10:00 (the hour's marker moves), then the log browser paged on, then
# closed and the day moved: each time the cells equal a fresh start's in that state.
pane live "$(zuvel_cmd 2026-12-20T09:59:57)"
wait_for live "10:00\."
pane fresh1 "$(zuvel_cmd 2026-12-20T10:00:03)"
same_cells live fresh1 "after 10:00"

# The texts the program draws into the graphics read as text: the name of every net called
# on the day (ASCII and Japanese), the graphs' scale labels, the day axis's even days.
tmux -L zuvel-sym-$$-fresh1 capture-pane -p -t z >"$tmp/pane.txt"
iconv -f CP932 -t UTF-8 "$tmp/QOB.LOG" | sed -n 's/^26\/12\/20 .*   \(.*\)\[.*/\1/p' | sort -u >"$tmp/nets.txt"
[ "$(wc -l <"$tmp/nets.txt")" -ge 3 ] && grep -q '[^ -~]' "$tmp/nets.txt" ||
    fail "the sample log's day has too few nets, or no Japanese one"
while read -r net; do
    grep -qF "$net" "$tmp/pane.txt" || fail "the net $net does not read as text"
done <"$tmp/nets.txt"
labels=$(grep -cE '^ {0,3}[0-9]{2,4}( |$)' "$tmp/pane.txt")
[ "$labels" -ge 5 ] || fail "only $labels scale labels read as numbers"
grep -q '10121416182022242628' "$tmp/pane.txt" || fail "the day axis's even days do not read as text"
send live Enter
send live PageDown
pane fresh2 "$(zuvel_cmd 2026-12-20T10:00:06 'RETURN ROLLUP')"
same_cells live fresh2 "after Enter and Page Down"
for key in Escape Left Left End; do send live $key; sleep 0.3; done
pane fresh3 "$(zuvel_cmd 2026-12-20T10:00:09 'RETURN ROLLUP ESC LEFT LEFT HELP')"
same_cells live fresh3 "after Escape, Left, Left, End"

# Net names with every code of the lead bytes EBh and ECh shown in the log browser, in calls
# at the day's end.
perl -e 'my $n = 0;
    for my $lead (0xEB, 0xEC) { for (my $t = 0x40; $t <= 0xFF; $t += 8) {
        my $name = join "", map { chr($lead) . chr($t + $_) } grep { $t + $_ <= 0xFF } 0 .. 7;
        my $s = 10 * $n++;
        printf "26/12/20     23:%02d:%02d 00:00:09 %8d   %s[03-0000-0000]\r\n", 52 + $s / 60, $s % 60, 10, $name;
    } }' >>"$tmp/QOB.LOG"
pane odd "$(zuvel_cmd 2026-12-20T23:59:00)"
wait_for odd "\."
send odd Enter
for page in 1 2 3 4 5 6; do send odd PageUp; sleep 0.2; done
send odd Escape
sleep 0.3
send odd Escape
wait_for odd "ZUVEL-ENDED-0"

# Ctrl+Z in an interactive shell: the terminal back as it was; fg: ZUVEL again, redrawn,
# and its keys work.
pane job "bash --norc --noprofile -i"
send job "cd '$tmp' && PS1='$ ' && stty sane" Enter
send job "$(zuvel_cmd $clock | sed 's/; echo.*//')" Enter
pane jobfresh "$(zuvel_cmd $clock)"
same_cells job jobfresh "ZUVEL started from the shell"
send job C-z
wait_for job "Stopped"
[ "$(tmux -L zuvel-sym-$$-job display -p -t z '#{alternate_on}#{cursor_flag}')" = "01" ] ||
    fail "Ctrl+Z did not give the terminal back (alternate screen or hidden cursor)"
send job "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo -e isig | sort | tr '\n' ,; echo" Enter
wait_for job "^echo,icanon,isig,"
send job "fg" Enter
same_cells job jobfresh "after fg"
send job Left
pane jobleft "$(zuvel_cmd $clock LEFT)"
same_cells job jobleft "Left after fg"
echo "terminal symbols: all checks passed"
