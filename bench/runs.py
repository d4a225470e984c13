# Whole-process timings on a monotonic clock. The commands take turns, ROUNDS rounds after one
# warm-up round, so that a drift of the machine's speed hits all of them alike. A command
# with a pipe or a redirection runs through sh; any other runs as it is, its leading
# NAME=VALUE words set in its environment (no env process in the timing). Output is dropped.
#   python3 bench/runs.py ROUNDS NAME=COMMAND ... [RATIO=A/B ...] [DIFF=A-B ...]
# Prints one line a figure: "NAME median lowest highest" in milliseconds, "A/B median" of
# the ratios round by round, "A-B median" of the differences round by round (milliseconds).
import os, re, shlex, subprocess, sys, time

rounds = int(sys.argv[1])
commands, ratios, diffs = {}, [], []
for arg in sys.argv[2:]:
    name, _, value = arg.partition("=")
    if name == "RATIO":
        ratios.append(value.split("/"))
    elif name == "DIFF":
        diffs.append(value.split("-"))
    else:
        shell = any(c in value for c in "|<>;&")
        argv, env = (["sh", "-c", value] if shell else shlex.split(value)), dict(os.environ)
        while argv and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*=.*", argv[0]):
            key, _, setting = argv.pop(0).partition("=")
            env[key] = setting
        commands[name] = (argv, env)


def run(command):
    argv, env = command
    start = time.monotonic_ns()
    status = subprocess.call(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    took = (time.monotonic_ns() - start) / 1e6
    if status != 0:
        sys.exit("runs.py: %s exited %d" % (" ".join(argv), status))
    return took


def median(values):
    v = sorted(values)
    return v[len(v) // 2] if len(v) % 2 else (v[len(v) // 2 - 1] + v[len(v) // 2]) / 2


for command in commands.values():
    run(command)  # the warm-up: caches, the page cache of the logs
times = {name: [] for name in commands}
for _ in range(rounds):
    for name, command in commands.items():
        times[name].append(run(command))
for name, values in times.items():
    print("%s %.2f %.2f %.2f" % (name, median(values), min(values), max(values)))
for a, b in ratios:
    print("%s/%s %.6g" % (a, b, median([x / y for x, y in zip(times[a], times[b])])))
for a, b in diffs:
    print("%s-%s %.2f" % (a, b, median([x - y for x, y in zip(times[a], times[b])])))
