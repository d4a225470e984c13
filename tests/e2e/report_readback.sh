#!/bin/sh
# The report as real parsers read it (Python's json and csv module): a log in a subfolder named
# with backslashes, net names with quotes and a comma, the February of a leap year. The log's
# name and every net's name read back exactly, the CSV has a row for every day of the month and
# the total, the JSON's and the CSV's figures are the text report's, and the text's headings
# stand over their numbers.
# Usage: sh report_readback.sh PATH-TO-ZUVEL BUILD-DIR. Exit 77: no python3.
zuvel=$1
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/Logs"
printf '%s\r\n' \
    '96/01/31     22:00:00 00:10:00      100   PLAIN NET[00-0000-0000]' \
    '96/02/01     08:30:00 00:18:32      240   "BIG" NET[00-1111-1111]' \
    '96/02/01     23:41:05 00:05:00       40   A,B NET[00-2222-2222]' \
    '96/02/14     12:00:00 01:00:00      600   PLAIN NET[00-3333-3333]' \
    '96/02/29     21:10:00 00:30:00      150   A,B NET[00-2222-2222]' \
    '96/03/01     09:00:00 00:01:00       10   PLAIN NET[00-0000-0000]' \
    >"$tmp/Logs/QOB.LOG"

for format in text json csv; do
    timeout 60 "$zuvel" "--mount=C:$tmp" --report=1996-02 --format=$format -- /t5 \
        'C:\LOGS\QOB.LOG' >"$tmp/r.$format" 2>"$tmp/err" ||
        fail "the $format report failed: $(cat "$tmp/err")"
done

python3 - "$tmp" <<'EOF' || exit 1
import csv, json, re, sys

tmp = sys.argv[1]
bad = []
def check(ok, what):
    if not ok:
        bad.append(what)

with open(f"{tmp}/r.json", encoding="utf-8") as f:
    report = json.load(f)
with open(f"{tmp}/r.csv", encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f))
with open(f"{tmp}/r.text", encoding="utf-8") as f:
    text = f.read()

nets = {'"BIG" NET', "A,B NET", "PLAIN NET"}
check(report["log"] == "C:\\LOGS\\QOB.LOG", f"JSON log name {report['log']!r}")
check({n["name"] for n in report["nets"]} == nets, f"JSON nets {report['nets']}")
check(report["total"][0] == {"calls": 4, "seconds": 6812, "yen": 1030},
      f"JSON month total {report['total'][0]}")

header, body = rows[0], rows[1:]
col = {name: i for i, name in enumerate(header)}
days = {int(r[col["key"]]): r for r in body if r[col["section"]] == "day"}
check(sorted(days) == list(range(30)), f"CSV day rows {sorted(days)}, want 0..29")
check({r[col["name"]] for r in body if r[col["section"]] == "net"} == nets,
      "CSV net names " + str([r[col["name"]] for r in body if r[col["section"]] == "net"]))

# Each day's three bands (calls, seconds, yen of every call, night and cheap calls) as the
# JSON, the CSV and the text give them.
def json_bands(d):
    bands = report["total"] if d == 0 else report["days"][d - 1]["bands"]
    return [b[k] for b in bands for k in ("calls", "seconds", "yen")]
def csv_bands(d):
    r = days.get(d)
    return [int(r[col[p + k]]) for p in ("", "night_", "cheap_") for k in ("calls", "seconds", "yen")] if r else None
text_days = {}
for line in text.splitlines():
    m = re.match(r"^\s+(month|\d+)\s+(-?\d+(?:\s+\|?\s*-?\d+){8})\s*$", line)
    if m:
        text_days[0 if m[1] == "month" else int(m[1])] = [int(v) for v in m[2].replace("|", " ").split()]
check(len(report["days"]) == 29, f"JSON has {len(report['days'])} days")
for d in range(30):
    j = json_bands(d)
    check(csv_bands(d) == j, f"day {d}: CSV {csv_bands(d)}, JSON {j}")
    check(text_days.get(d) == j, f"day {d}: text {text_days.get(d)}, JSON {j}")

# Each heading of the days table stands over its column: it ends where the numbers end.
heading = next((l for l in text.splitlines() if l.startswith("Days")), "")
total_row = next((l for l in text.splitlines() if re.match(r"^\s+month\s", l)), "")
heading_ends = [m.end() for m in re.finditer(r"calls|seconds|yen", heading)]
number_ends = [m.end() for m in re.finditer(r"-?\d+", total_row)]
check(len(heading_ends) == 9 and heading_ends == number_ends,
      f"days heading out of line:\n{heading}\n{total_row}")

labels = {"callBudget": "call budget", "dailyAllowance": "daily allowance",
          "balance": "balance to date", "perRemainingDay": "per remaining day",
          "projectedCharge": "projected charge", "projectedBill": "projected bill",
          "monthCharge": "month's charge", "tax": "consumption tax", "total": "bill total"}
for name, value in report["money"].items():
    m = re.search(r"^\s+" + re.escape(labels[name]) + r"\s+(\S+)$", text, re.M)
    shown = None if not m else None if m[1] == "-" else int(m[1])
    check(m is not None and shown == value, f"money {name}: text {m and m[1]}, JSON {value}")
    money = [r for r in body if r[col["section"]] == "money" and r[col["key"]] == name]
    in_csv = money[0][col["yen"]] if money else "missing"
    check(in_csv == ("" if value is None else str(value)), f"money {name}: CSV {in_csv}, JSON {value}")

for what in bad:
    print("FAIL:", what, file=sys.stderr)
sys.exit(1 if bad else 0)
EOF
exit 0
