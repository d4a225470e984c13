# Reading a program's output on a pseudo-terminal as the terminal benchmarks time it.
import os, select, time


def take(fd, quiet, longest):
    """Reads fd until no byte came for `quiet` seconds after the first one (quiet None: for
    all of `longest` seconds), or `longest` seconds pass, or the program ends; the bytes read
    and the time of the last."""
    got, last, end = b"", time.monotonic(), time.monotonic() + longest
    while time.monotonic() < end:
        r, _, _ = select.select([fd], [], [], 0.005)
        if r:
            try:
                got += os.read(fd, 1 << 20)
            except OSError:  # the program has ended
                break
            last = time.monotonic()
        elif quiet and got and time.monotonic() - last > quiet:
            break
    return got, last
