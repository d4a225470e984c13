#!/bin/sh
# The terminal display in an 80 x 25 tmux pane, used as a person would: the start screen,
# a day move, the log browser opened and closed, ESC, Ctrl+C, signals, a crash, a log that
# grows, a small terminal.
# Each screen must read as the headless run's text screen of the same clock and keys.
# $1: build/zuvel, $2: the build folder (for zuvel-sample). Exit 77: a tool is missing.
tools="tmux perl"
. "$(dirname "$0")/lib/display.sh"
sock=zuvel-e2e-$$-0
trap 'tmux -L $sock kill-server 2>/dev/null; rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- pane:"
    tmux -L $sock capture-pane -p -t z
    exit 1
}

headless "" start
headless "RIGHT" right
headless "RIGHT RETURN" browser
headless "RIGHT RIGHT RIGHT RIGHT RIGHT" five
headless "RIGHT RIGHT RIGHT RIGHT RIGHT RETURN" five-browser
headless "$(yes RIGHT | head -10010 | tr '\n' ' ')" paste

# Whether the pane reads as $1: its text, cell for cell where the text screen holds a
# character, the running clock's digits masked; rows where the text screen has a glyph it
# cannot name (〓, ?) are passed over. The blank cells show the graphics, as symbols or as
# the texts drawn there: a run of characters there must reach cells with dots of the
# graphics (in the .gvram beside $1, that row or the next above or below). A pane of 24 rows reads as the screen with one row left out: that
# row goes to $tmp/leftout (where several would do, the first blank one, else the last).
reads_as() {
    tmux -L $sock capture-pane -p -t z >"$tmp/pane.txt"
    perl -CSD -e '
        sub cells { my $s = shift // ""; chomp $s; $s =~ s/\d\d:\d\d\.\d\d/CC:CC.CC/g;
                    return map { /\p{EA=W}|\p{EA=F}/ ? ($_, "") : ($_) } split //, $s; }
        open(my $p, "<:utf8", $ARGV[0]) or die; open(my $t, "<:utf8", $ARGV[1]) or die;
        my @p = <$p>; my @t = <$t>; my @fit; my @dots;
        (my $gvram = $ARGV[1]) =~ s/\.txt$/.gvram/;
        open(my $g, "<:raw", $gvram) or die; my $planes = do { local $/; <$g> };
        for my $r (0 .. 24) { for my $c (0 .. 79) { for my $y (16 * $r .. 16 * $r + 15) {
            for my $pl (0 .. 3) { $dots[$r][$c] ||= ord(substr($planes, $pl * 32000 + $y * 80 + $c, 1)); } } } }
        sub lit { my ($r, $c) = @_; return grep { $_ >= 0 && $_ <= 24 && $dots[$_][$c] } $r - 1 .. $r + 1; }
        for my $out (@p < 25 ? (0 .. 24) : (-1)) {
            my @rows = grep { $_ != $out } 0 .. 24; my $bad = 0;
            for my $i (0 .. $#rows) {
                my $row = $t[$rows[$i]] // "";
                next if $row =~ /[\x{3013}?]/;
                my @pc = cells($p[$i]); my @tc = cells($row);
                for my $c (0 .. $#tc) { $bad++ if $tc[$c] ne " " && ($pc[$c] // " ") ne $tc[$c]; }
                my ($run, $reached, $gap) = (0, 0, 0);
                for my $c (0 .. 80) {
                    my $free = $c < 80 && ($tc[$c] // " ") eq " " && defined $pc[$c];
                    if ($free && $pc[$c] !~ /^[ \x{2500}-\x{259F}]$/) {
                        ($run, $gap) = (1, 0); $reached ||= lit($rows[$i], $c); next;
                    }
                    next if $run && $free && $pc[$c] eq " " && $gap++ < 1;  # a blank within a text
                    $bad++ if $run && !$reached;
                    ($run, $reached) = (0, 0);
                }
            }
            push @fit, $out if !$bad;
        }
        my @blank = grep { $_ >= 0 && $t[$_] !~ /\S/ } @fit;
        print((@blank ? $blank[0] : $fit[-1]) // "", "\n");
        exit(@fit ? 0 : 1);' "$tmp/pane.txt" "$1" >"$tmp/leftout"
}

# Waits up to 10 s for the pane to read as $1.
wait_reads_as() {
    n=0
    until reads_as "$1"; do
        n=$((n + 1))
        [ $n -gt 100 ] && return 1
        sleep 0.1
    done
}

# No cell that shows text (neither a blank nor a graphics symbol) in its own background's
# colour: a reverse heading drawn in one colour vanishes. $1 names the screen.
colours_apart() {
    tmux -L $sock capture-pane -e -p -t z >"$tmp/colours.txt"
    perl -CSD -e '
        my ($fg, $bg, $row, @bad) = ("default", "default", 0);
        sub colour { my ($codes) = @_; my $c = shift @$codes;
            return $c == 5 ? "256:" . shift(@$codes) : "rgb:" . join(",", splice(@$codes, 0, 3)); }
        sub sgr { my @codes = map { $_ eq "" ? 0 : $_ } split /[;:]/, shift, -1;
            @codes = (0) unless @codes;
            while (@codes) { my $c = shift @codes;
                if ($c == 0) { ($fg, $bg) = ("default", "default") }
                elsif ($c == 38) { $fg = colour(\@codes) } elsif ($c == 48) { $bg = colour(\@codes) }
                elsif ($c == 39) { $fg = "default" } elsif ($c == 49) { $bg = "default" }
                elsif ($c >= 30 && $c <= 37) { $fg = "256:" . ($c - 30) }
                elsif ($c >= 90 && $c <= 97) { $fg = "256:" . ($c - 82) }
                elsif ($c >= 40 && $c <= 47) { $bg = "256:" . ($c - 40) }
                elsif ($c >= 100 && $c <= 107) { $bg = "256:" . ($c - 92) } } }
        while (my $line = <STDIN>) { $row++;
            while ($line =~ /\G(?:\e\[([\d;:]*)m|(.))/gcs) {
                if (defined $1) { sgr($1); next }
                my $c = $2;
                push @bad, "row $row \"$c\" in $fg on $bg"
                    if $c !~ /[\s\x{2500}-\x{259F}]/ && $fg eq $bg; } }
        print join("\n", @bad), "\n" if @bad;
        exit(@bad ? 1 : 0);' <"$tmp/colours.txt" >"$tmp/unseen.txt" ||
        fail "$1: text in its background's colour: $(head -5 "$tmp/unseen.txt")"
}

# Symbols for the graphics where the launcher lets the terminal's pictures be chosen.
graphics=""
"$zuvel" --help 2>/dev/null | grep -q -- --terminal-graphics && graphics=--terminal-graphics=symbols

runs=0
start_zuvel() {  # [ROWS [FOLDER]]: a pane of 80 x ROWS (25), ZUVEL on FOLDER's QOB.LOG ($tmp)
    tmux -L $sock kill-server 2>/dev/null
    runs=$((runs + 1))
    sock=zuvel-e2e-$$-$runs
    tmux -L $sock new-session -d -x 80 -y ${1:-25} -s z sh || fail "tmux would not start"
    tmux -L $sock send-keys -t z "cd '${2:-$tmp}' && '$zuvel' --display=terminal $graphics --clock=$clock QOB.LOG; echo ZUVEL-ENDED-\$?" Enter
    wait_reads_as "${2:-$tmp}/start.txt" || fail "the start screen is not the headless one"
}

# The pane's terminal is given back: main screen, cursor shown.
given_back() {
    [ "$(tmux -L $sock display -p -t z '#{alternate_on}#{cursor_flag}')" = "01" ] ||
        fail "$1: the terminal was not given back (alternate screen or hidden cursor)"
}

# Start screen: the text as the headless run has it, and the graphs as symbols.
start_zuvel
symbols=$(perl -CSD -ne '$n += () = /[\x{2500}-\x{259F}]/g; END { print $n + 0 }' "$tmp/pane.txt")
[ "$symbols" -ge 100 ] || fail "only $symbols graphics symbols on the start screen"
colours_apart "the start screen"

tmux -L $sock send-keys -t z Right
wait_reads_as "$tmp/right.txt" || fail "Right did not move the day"
tmux -L $sock send-keys -t z Enter
wait_reads_as "$tmp/browser.txt" || fail "Enter did not open the log browser"
colours_apart "the log browser"
tmux -L $sock send-keys -t z Enter
wait_reads_as "$tmp/right.txt" || fail "Enter did not close the log browser"

# ESC ends it, and the pane is a plain shell again: main screen, cursor shown, cooked input.
tmux -L $sock send-keys -t z Escape
wait_text "ZUVEL-ENDED-0" || fail "Esc did not end the program with status 0"
given_back "Esc"
tmux -L $sock send-keys -t z "echo shell-is-\$((40 + 2))" Enter
wait_text "^shell-is-42" || fail "the shell does not take lines again"

# Keys as a person's terminal sends them: five Rights in one burst are five days. A held
# ESC or RETURN arrives as its press, then after the keyboard's delay a run of repeats, each
# close on the one before (here the run in one burst, so that a busy machine cannot stretch
# its gaps): the whole is one press. ESC held in
# the log browser closes it and leaves ZUVEL running; RETURN held on the main screen opens
# the browser and leaves it open. A second ESC tap after a pause still counts.
start_zuvel
tmux -L $sock send-keys -t z Right Right Right Right Right
wait_reads_as "$tmp/five.txt" || fail "five Rights in one burst did not move five days"
tmux -L $sock send-keys -t z Enter
wait_reads_as "$tmp/five-browser.txt" || fail "Enter did not open the log browser"
tmux -L $sock send-keys -t z Escape
sleep 0.5
tmux -L $sock send-keys -t z -N 45 Escape
sleep 0.3
wait_reads_as "$tmp/five.txt" || fail "a held Esc did not leave the main screen up"
tmux -L $sock capture-pane -p -t z | grep -q ZUVEL-ENDED && fail "a held Esc ended ZUVEL"
tmux -L $sock send-keys -t z Enter
sleep 0.5
tmux -L $sock send-keys -t z -N 45 Enter
sleep 0.3
wait_reads_as "$tmp/five-browser.txt" || fail "a held Enter did not leave the log browser open"
tmux -L $sock send-keys -t z Escape
wait_reads_as "$tmp/five.txt" || fail "Esc did not close the log browser"
sleep 0.3
tmux -L $sock send-keys -t z Escape
wait_text "ZUVEL-ENDED-0" || fail "a second Esc tap did not end the program with status 0"

# A paste of 10,010 Rights is played through: 10,010 days on, none merged, none dropped
# (onto a day of two digits: a one-digit day has a full-width blank before it, which the
# pane shows as the graphics under it).
start_zuvel
tmux -L $sock send-keys -t z -N 10010 Right
# However slow the build, the days must go on moving until the last: 10 s without a change
# of the pane (its running clock apart) is a stall.
n=0
until reads_as "$tmp/paste.txt"; do
    sed 's/[0-9][0-9]:[0-9][0-9]\.[0-9][0-9]/CLOCK/' "$tmp/pane.txt" >"$tmp/pane-now.txt"
    if cmp -s "$tmp/pane-now.txt" "$tmp/pane-before.txt"; then n=$((n + 1)); else n=0; fi
    [ $n -gt 100 ] && fail "a paste of 10,010 Rights did not move 10,010 days"
    mv "$tmp/pane-now.txt" "$tmp/pane-before.txt"
    sleep 0.1
done
tmux -L $sock send-keys -t z Escape
wait_text "ZUVEL-ENDED-0" || fail "Esc did not end the program after the paste"

# Ctrl+C, SIGINT, SIGTERM and SIGHUP end it as ESC does; a crash gives the terminal back
# and ends as the signal does.
start_zuvel
tmux -L $sock send-keys -t z C-c
wait_text "ZUVEL-ENDED-0" || fail "Ctrl+C did not end the program with status 0"
given_back "Ctrl+C"
for signal in INT TERM HUP SEGV; do
    start_zuvel
    pid=$(tmux -L $sock list-panes -t z -F '#{pane_pid}')
    pkill -$signal -P "$pid" -x zuvel || fail "no zuvel under the pane's shell"
    if [ $signal = SEGV ]; then status=139; else status=0; fi
    wait_text "ZUVEL-ENDED-$status" || fail "SIG$signal did not end the program with status $status"
    given_back "SIG$signal"
done

# Too small a terminal asks to be enlarged, and the screen comes back when it is.
start_zuvel
tmux -L $sock resize-window -t z -x 60 -y 20
wait_text "please enlarge this terminal" || fail "no request to enlarge a 60 x 20 terminal"
tmux -L $sock resize-window -t z -x 40 -y 12
wait_text "^please enlarge this terminal to 80 x 24 *$" ||
    fail "the request to enlarge is not one whole line in 40 columns"
tmux -L $sock resize-window -t z -x 80 -y 25
wait_reads_as "$tmp/start.txt" || fail "the screen did not come back at 80 x 25"
tmux -L $sock send-keys -t z Escape
wait_text "ZUVEL-ENDED-0" || fail "Esc did not end the program after the resize"

# 80 x 24: symbols leave out a row without text, where the graphics have the fewest dots; the
# log browser keeps its key line while a row of it is blank, and a full page leaves the key
# line out. q closes the browser and, on the main screen, ends ZUVEL as Esc does.
for name in small full; do
    mkdir "$tmp/$name"
    perl -e 'my $n = shift; for my $i (0 .. $n - 1) {
        printf "26/12/%02d     %02d:%02d:00 00:05:00       20   HOSHINO-NET[03-5550-0101]\r\n",
            10 + int($i / 4), 8 + $i % 4, 5 * $i % 60 }' $([ $name = small ] && echo 5 || echo 40) \
        >"$tmp/$name/QOB.LOG"
    for keys in "" RETURN; do
        (cd "$tmp/$name" && "$zuvel" --display=none --clock=$clock ${keys:+--keys=$keys} \
            --screen="$tmp/$name/${keys:-start}" QOB.LOG >/dev/null 2>&1) || fail "headless run on $name"
    done
done
start_zuvel 24 "$tmp/small"
out=$(cat "$tmp/leftout")
[ -z "$(sed -n "$((out + 1))p" "$tmp/small/start.txt" | tr -d ' ')" ] ||
    fail "80 x 24 left out row $out of the main screen, which holds text"
tmux -L $sock send-keys -t z Enter
wait_reads_as "$tmp/small/RETURN.txt" || fail "Enter did not open the log browser at 80 x 24"
[ "$(cat "$tmp/leftout")" -lt 24 ] || fail "the browser of a few records lost its key line at 80 x 24"
tmux -L $sock send-keys -t z q
wait_reads_as "$tmp/small/start.txt" || fail "q did not close the log browser"
tmux -L $sock send-keys -t z q
wait_text "ZUVEL-ENDED-0" || fail "q did not end the program with status 0"
start_zuvel 24 "$tmp/full"
tmux -L $sock send-keys -t z Enter
wait_reads_as "$tmp/full/RETURN.txt" || fail "Enter did not open a full browser page at 80 x 24"
[ "$(cat "$tmp/leftout")" = 24 ] || fail "a full browser page at 80 x 24 left out row $(cat "$tmp/leftout")"

# The log grows under the screen: a call appended for the shown day is on the screen within
# 3 s, at the same date and with the same panel (the month's, after End), as a fresh start on
# the grown log shows it.
mkdir "$tmp/grown"
call='26/12/20     11:00:00 00:40:00     1234   WATCH-NET[00-1234-5678]'
cp "$tmp/QOB.LOG" "$tmp/grown/original"
{ cat "$tmp/QOB.LOG"; printf '%s\r\n' "$call"; } >"$tmp/grown/QOB.LOG"
(cd "$tmp/grown" && "$zuvel" --display=none --clock=$clock --keys="HELP" --screen="$tmp/grown-month" \
    QOB.LOG >/dev/null 2>&1) || fail "headless run on the grown log"
headless "HELP" month
start_zuvel
tmux -L $sock send-keys -t z End
wait_reads_as "$tmp/month.txt" || fail "End did not show the month's panel"
printf '%s\r\n' "$call" >>"$tmp/QOB.LOG"
within "3 s after a call was appended to the log, the screen does not show it" \
    'reads_as "$tmp/grown-month.txt"' 30
# Another, shorter log put in its place is read afresh; an emptied one leaves ZUVEL running.
cp "$tmp/grown/original" "$tmp/QOB.LOG.new" && mv "$tmp/QOB.LOG.new" "$tmp/QOB.LOG"
wait_reads_as "$tmp/month.txt" || fail "the log put back in its place was not read afresh"
: >"$tmp/QOB.LOG"
sleep 2.5
tmux -L $sock send-keys -t z Escape
wait_text "ZUVEL-ENDED-0" || fail "Esc did not end the program after the log changed"

echo "terminal display: all checks passed"
