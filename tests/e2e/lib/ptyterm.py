# A program on a pseudo-terminal, as the terminal display tests drive it: what it writes is
# gathered in `heard`, keys and answers are written to it, its end is reaped once.
import os, pty, select, struct, time, fcntl, termios


class PtyTerm:
    # Starts `args` on a new pseudo-terminal of `columns` x `rows` cells (and `across` x
    # `down` pixels, 0: not said), with the environment `env` (None: this one's).
    def __init__(self, args, columns=80, rows=25, across=0, down=0, env=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(args[0], args, os.environ if env is None else env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, across, down))
        self.heard = b""
        self.status = None

    # Reads what comes for `seconds`, or until `until` is among it: True when it came (or
    # when nothing was waited for).
    def listen(self, seconds, until=None):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if select.select([self.fd], [], [], 0.01)[0]:
                try:
                    self.heard += os.read(self.fd, 1 << 16)
                except OSError:  # the program has ended
                    return until is None
                if until and until in self.heard:
                    return True
        return until is None

    def send(self, *sequences):
        for s in sequences:
            os.write(self.fd, s.encode())

    # Whether the program still runs; reaps it once it has ended, keeping its status.
    def running(self):
        if self.status is not None:
            return False
        done, code = os.waitpid(self.pid, os.WNOHANG)
        if done:
            self.status = code
        return not done

    # Waits up to `seconds` for the program to end: its exit status, or None.
    def ended(self, seconds):
        end = time.monotonic() + seconds
        while self.running():
            if time.monotonic() > end:
                return None
            time.sleep(0.05)
        return os.WEXITSTATUS(self.status) if os.WIFEXITED(self.status) else -1

    def kill(self):
        if self.running():
            os.kill(self.pid, 9)
