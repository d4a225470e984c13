# Start-up to the window's first frame, whole process, on a private Xvfb: from the launch of
# zuvel until the first non-black dot of its picture is in the screen Xvfb keeps with -fbdir
# (the window is black until the first frame is shown). Several launches after a warm-up one;
# prints each, the median and the largest.
#   python3 bench/firstframe_window.py build/zuvel /abs/path/QOB.LOG [RUNS]
import mmap, os, shutil, struct, subprocess, sys, tempfile, time

zuvel, log = os.path.abspath(sys.argv[1]), sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
number = next(n for n in range(200 + os.getpid() % 500, 1200)
              if not os.path.exists("/tmp/.X%d-lock" % n))
fbdir = tempfile.mkdtemp()
xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1600x1000x24", "-fbdir", fbdir,
                         "-br", "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
try:
    while not os.path.exists("/tmp/.X11-unix/X%d" % number):
        time.sleep(0.01)
    f = open(os.path.join(fbdir, "Xvfb_screen0"), "rb")
    m = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    h = struct.unpack(">25I", m[:100])
    while not (h[0] and h[12]):  # the server may not have written the file's header yet
        time.sleep(0.01)
        h = struct.unpack(">25I", m[:100])
    off, size = h[0] + h[19] * 12, h[12] * 1000
    black = bytes(m[off:off + size])  # the empty screen
    env = dict(os.environ, DISPLAY=":%d" % number)
    res = []
    for i in range(runs + 1):  # a warm-up launch first: a fresh Xvfb is slow to its first client
        t0 = time.monotonic()
        p = subprocess.Popen([zuvel, "--display=window", "--clock=2026-12-20T12:00:00",
                              os.path.basename(log)], cwd=os.path.dirname(log), env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while m[off:off + size] == black and time.monotonic() - t0 < 5:
            time.sleep(0.0005)
        res.append((time.monotonic() - t0) * 1000)
        p.terminate()
        p.wait()
        while m[off:off + size] != black:
            time.sleep(0.01)
        time.sleep(0.1)
    res = res[1:]
    print("window first frame ms:", " ".join("%.1f" % r for r in res))
    print("median %.1f largest %.1f" % (sorted(res)[len(res) // 2], max(res)))
finally:
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(fbdir)
