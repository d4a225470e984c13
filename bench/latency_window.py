# Key latency of the window display on Xvfb: a Right key-down through one running xdotool,
# until the row of the selected day changes in the screen Xvfb keeps with -fbdir.
#   DISPLAY=:N python3 bench/latency_window.py build/zuvel /abs/path/QOB.LOG FBDIR/Xvfb_screen0
import mmap, os, struct, subprocess, sys, time
zuvel, log, fb = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
env = dict(os.environ)
p = subprocess.Popen([zuvel, "--display=window", "--clock=2026-12-20T12:00:00", os.path.basename(log)],
                     cwd=os.path.dirname(log), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(2)
w = subprocess.check_output(["xdotool", "search", "--name", "ZUVEL"]).split()[0]
geo = subprocess.check_output(["xdotool", "getwindowgeometry", w]).decode()
x0, y0 = [int(v) for v in geo.split("Position: ")[1].split(" ")[0].split(",")]
subprocess.call(["xdotool", "windowfocus", "--sync", w])
f = open(fb, "rb"); m = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
h = struct.unpack(">25I", m[:100]); off = h[0] + h[19] * 12; bpl = h[12]
def row11():
    top = y0 + 11 * 32
    return b"".join(m[off + (top + y) * bpl + x0 * 4: off + (top + y) * bpl + (x0 + 1280) * 4] for y in range(0, 32, 4))
xdo = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
xdo.stdin.write("getdisplaygeometry\n"); xdo.stdin.flush(); xdo.stdout.readline()  # warmed up
res = []
for i in range(10):
    before = row11(); t0 = time.monotonic()
    xdo.stdin.write("keydown Right\n"); xdo.stdin.flush()
    while row11() == before and time.monotonic() - t0 < 2: time.sleep(0.0005)
    res.append((time.monotonic() - t0) * 1000)
    xdo.stdin.write("keyup Right\n"); xdo.stdin.flush()
    time.sleep(0.3 + (i % 3) * 0.11)
subprocess.call(["xdotool", "key", "Escape"]); p.wait()
print("window key-to-pixels ms (one running xdotool):", " ".join("%.1f" % r for r in res))
print("max %.1f median %.1f; exit status %d" % (max(res), sorted(res)[5], p.returncode))
