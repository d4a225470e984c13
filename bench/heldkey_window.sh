#!/bin/sh
# A held key in the window: Right and Left in turn, 30 strokes a second for 3 s, sent by one
# running xdotool into zuvel's window on a private Xvfb, zuvel on the latest day of the log
# that has calls and whose next day has calls too (bench/logdays.py), so that each stroke
# redraws the day's graphs; the zuvel process's CPU time over those 3 s, as % of one core
# (at most 5 %). ROUNDS (default 5) such spans, 1 s apart, in the one process: each round's
# figure and their median (bench/heldkey.py).
#   sh bench/heldkey_window.sh build/zuvel LOG [ROUNDS]
here=$(cd "$(dirname "$0")" && pwd)
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
log=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
rounds=${3:-5}
day=$(python3 "$here/logdays.py" held "$log") || exit 1
cd "$(dirname "$log")" || exit 1
PYTHONPATH="$here" python3 - "$zuvel" "$log" "$rounds" "$day" <<'PY'
import os, subprocess, sys, time
from heldkey import held_key
zuvel, log, rounds, day = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
number = next(n for n in range(200 + os.getpid() % 500, 1200)
              if not os.path.exists("/tmp/.X%d-lock" % n))
xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                        stderr=subprocess.DEVNULL)
env = dict(os.environ, DISPLAY=":%d" % number)
try:
    while not os.path.exists("/tmp/.X11-unix/X%d" % number):
        time.sleep(0.01)
    p = subprocess.Popen([zuvel, "--display=window", "--clock=%sT12:00:00" % day, "--log=" + log],
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = b""
    while not window and p.poll() is None:
        time.sleep(0.1)
        window = subprocess.run(["xdotool", "search", "--name", "ZUVEL"], env=env,
                                capture_output=True).stdout.split()[:1]
    subprocess.call(["xdotool", "windowfocus", "--sync", window[0]], env=env)
    time.sleep(1)
    xdo = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, env=env, text=True)
    def send(key):
        xdo.stdin.write("key %s\n" % key)
        xdo.stdin.flush()
    held_key(p.pid, send, rounds, "window")
    xdo.stdin.write("key Escape\n")
    xdo.stdin.close()
    xdo.wait()
    p.wait(timeout=5)
finally:
    xvfb.terminate()
    xvfb.wait()
PY
