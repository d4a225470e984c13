# Start-up to the window's first whole picture, whole process, on a private Xvfb: from the
# launch of zuvel until the screen Xvfb keeps with -fbdir holds the whole start picture, every
# dot of it, not merely its first changed dot. The picture is taken from a warm-up launch
# once the screen has settled (a fresh Xvfb is slow to its first client, too), and the rows
# that still change there over the next seconds (the running clock) are left out of the
# compare. Several launches after it; prints each, the median and the largest.
#   python3 bench/firstframe_window.py build/zuvel /abs/path/QOB.LOG [RUNS]
import mmap, os, shutil, struct, subprocess, sys, tempfile, time

zuvel, log = os.path.abspath(sys.argv[1]), sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 9
number = next(n for n in range(200 + os.getpid() % 500, 1200)
              if not os.path.exists("/tmp/.X%d-lock" % n))
fbdir = tempfile.mkdtemp()
xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1600x1000x24", "-fbdir", fbdir,
                         "-br", "-nolisten", "tcp"], stderr=subprocess.DEVNULL)


def launch():
    return subprocess.Popen([zuvel, "--display=window", "--clock=2026-12-20T12:00:00",
                             os.path.basename(log)], cwd=os.path.dirname(log), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(p):
    p.terminate()
    p.wait()
    while m[off:off + size] != black:
        time.sleep(0.01)
    time.sleep(0.1)


try:
    while not os.path.exists("/tmp/.X11-unix/X%d" % number):
        time.sleep(0.01)
    f = open(os.path.join(fbdir, "Xvfb_screen0"), "rb")
    m = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    h = struct.unpack(">25I", m[:100])
    while not (h[0] and h[12]):  # the server may not have written the file's header yet
        time.sleep(0.01)
        h = struct.unpack(">25I", m[:100])
    off, line, rows = h[0] + h[19] * 12, h[12], h[5]
    size = line * rows
    black = bytes(m[off:off + size])  # the empty screen
    env = dict(os.environ, DISPLAY=":%d" % number)

    # The warm-up launch: the picture once nothing has changed for half a second, then the rows
    # that change over the next three seconds.
    p = launch()
    picture, steady, t0 = bytes(m[off:off + size]), time.monotonic(), time.monotonic()
    while time.monotonic() - steady < 0.5 and time.monotonic() - t0 < 20:
        time.sleep(0.01)
        now = bytes(m[off:off + size])
        if now != picture:
            picture, steady = now, time.monotonic()
    if picture == black:
        sys.exit("firstframe_window.py: zuvel showed no picture")
    moving = set()
    t0 = time.monotonic()
    while time.monotonic() - t0 < 3:
        time.sleep(0.05)
        now = m[off:off + size]
        moving.update(r for r in range(rows)
                      if now[r * line:(r + 1) * line] != picture[r * line:(r + 1) * line])
    stop(p)
    # The runs of rows that hold still, as (start, end) byte offsets of the screen.
    spans, r = [], 0
    while r < rows:
        if r in moving:
            r += 1
            continue
        first = r
        while r < rows and r not in moving:
            r += 1
        spans.append((first * line, r * line))

    def whole():
        return all(m[off + a:off + b] == picture[a:b] for a, b in spans)

    res = []
    for i in range(runs):
        t0 = time.monotonic()
        p = launch()
        while not whole():
            if time.monotonic() - t0 > 5:
                sys.exit("firstframe_window.py: the start picture differs from the warm-up's")
            time.sleep(0.0005)
        res.append((time.monotonic() - t0) * 1000)
        stop(p)
    print("window first whole picture ms:", " ".join("%.1f" % r for r in res))
    print("median %.1f largest %.1f" % (sorted(res)[len(res) // 2], max(res)))
finally:
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(fbdir)
