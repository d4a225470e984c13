#!/bin/sh
# The year report on an invented log of three years (1995 to 1997) whose May 1996 runs past
# 64 KB, whose August 1996 has no calls and two of whose months have a bill at the target and
# one yen above it: every month of 1996 equals a tally of the log made here (calls, seconds,
# yen, night yen, tax, bill, over the target) and the month report of that month (cheap yen
# too); the CSV and the text hold the same twelve months and total; a year is over its
# target when its bill is over twelve months' targets.
# Usage: sh year_report.sh PATH-TO-ZUVEL BUILD-DIR. Exit 77: no python3.
zuvel=$1
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 - "$tmp/QOB.LOG" <<'EOF' || fail "could not write the log"
import random, sys
random.seed(20)
nets = ["ALPHA-NET[00-1111]", "BETA BBS[00-2222]", "GAMMA[00-3333]"]
# With /B4500 /T5 and the target 9000: a bill of exactly the target (4071 yen: 9000 after
# rounding) is not over it, one yen more (9001) is.
edges = {(1996, 7): [2000, 2000, 71], (1996, 9): [2000, 2000, 72]}
lines = []
for year in (1995, 1996, 1997):
    for month in range(1, 13):
        if (year, month) == (1996, 8):
            continue
        calls = 1100 if (year, month) == (1996, 5) else random.randint(3, 40)
        charges = edges.get((year, month))
        if charges:
            calls = len(charges)
        for i in range(calls):
            day = 1 + i * 28 // calls
            h, m, s = random.randint(0, 23), random.randint(0, 59), random.randint(0, 59)
            d = random.randint(10, 3000)
            yen = charges[i] if charges else 10 * random.randint(1, 40)
            lines.append((day, h, m, s, "%02d/%02d/%02d     %02d:%02d:%02d %02d:%02d:%02d    %5d   %s" % (
                year % 100, month, day, h, m, s, d // 3600, d // 60 % 60, d % 60, yen,
                random.choice(nets)), year, month))
lines.sort(key=lambda r: (r[5], r[6], r[0], r[1], r[2], r[3]))
with open(sys.argv[1], "wb") as f:
    for r in lines:
        f.write(r[4].encode() + b"\r\n")
EOF
[ "$(grep -c '^96/05/' "$tmp/QOB.LOG")" -eq 1100 ] || fail "the busy month is not in the log"

settings="/m9000 /b4500 /t5"
report() {
    timeout 60 "$zuvel" "--mount=C:$tmp" "--report=$1" "--format=$2" -- $settings \
        >"$tmp/$3" 2>"$tmp/err" || fail "--report=$1 --format=$2 failed: $(cat "$tmp/err")"
}
report 1996 json year.json
report 1996 csv year.csv
report 1996 text year.txt
for m in 01 02 03 04 05 06 07 08 09 10 11 12; do report 1996-$m json month-$m.json; done

python3 - "$tmp" <<'EOF' || exit 1
import csv, json, re, sys
from fractions import Fraction

tmp = sys.argv[1]
bad = []
def check(ok, what):
    if not ok:
        bad.append(what)

target, basic, rate = 9000, 4500, 5
mine = {}
with open(f"{tmp}/QOB.LOG", "rb") as f:
    for line in f.read().split(b"\r\n"):
        if not line.startswith(b"96/"):
            continue
        month = "1996-" + line[3:5].decode()
        hour = int(line[13:15])
        seconds = int(line[22:24]) * 3600 + int(line[25:27]) * 60 + int(line[28:30])
        yen = int(line[34:39])
        m = mine.setdefault(month, {"calls": 0, "seconds": 0, "yen": 0, "nightYen": 0})
        m["calls"] += 1
        m["seconds"] += seconds
        m["yen"] += yen
        m["nightYen"] += yen if hour <= 6 or hour == 23 else 0
months = ["1996-%02d" % m for m in range(1, 13)]
for month in months:
    m = mine.setdefault(month, {"calls": 0, "seconds": 0, "yen": 0, "nightYen": 0})
    taxable = basic + m["yen"]
    tax = Fraction(taxable * rate, 100)
    m["tax"] = round(tax)  # Python rounds an exact half to the even integer
    m["bill"] = round(taxable + tax)
    m["overTarget"] = m["bill"] > target
check(mine["1996-08"]["calls"] == 0 and mine["1996-05"]["calls"] == 1100, "the log's months")
check([mine["1996-07"]["bill"], mine["1996-09"]["bill"]] == [9000, 9001], "the bills at the target")

with open(f"{tmp}/year.json", encoding="utf-8") as f:
    year = json.load(f)
check(year["schema"] == "zuvel-year/1" and year["year"] == 1996, "schema and year")
check(year["settings"] == {"monthlyTarget": target, "basicCharge": basic, "taxRate": rate},
      f"settings {year['settings']}")
check([m["month"] for m in year["months"]] == months, "months " + str([m["month"] for m in year["months"]]))
fields = ["calls", "seconds", "yen", "nightYen", "tax", "bill", "overTarget"]
for got in year["months"]:
    want = mine[got["month"]]
    for k in fields:
        check(got[k] == want[k], f"{got['month']} {k}: report {got[k]}, log {want[k]}")
    with open(f"{tmp}/month-{got['month'][5:]}.json", encoding="utf-8") as f:
        month = json.load(f)
    bands = [month["total"][b]["yen"] for b in range(3)]
    check([got["yen"], got["nightYen"], got["cheapYen"]] == bands,
          f"{got['month']}: year report yen {got['yen']} {got['nightYen']} {got['cheapYen']}, month report {bands}")
    check([got["tax"], got["bill"]] == [month["money"]["tax"], month["money"]["total"]],
          f"{got['month']}: tax and bill against the month report's {month['money']}")
check(any(m["overTarget"] for m in year["months"]) and not all(m["overTarget"] for m in year["months"]),
      "the log should put some months over the target and some under")
total = year["total"]
for k in ["calls", "seconds", "yen", "nightYen", "cheapYen", "tax", "bill"]:
    check(total[k] == sum(m[k] for m in year["months"]), f"total {k} {total[k]}")
check(total["monthsOverTarget"] == sum(m["overTarget"] for m in year["months"]), "monthsOverTarget")
check(total["overTarget"] == (total["bill"] > 12 * target), "total overTarget")

# The same rows in the CSV and the text.
def row(m):
    return [str(m.get("month", "total"))] + [str(m[k]) for k in
            ["calls", "seconds", "yen", "nightYen", "cheapYen", "tax", "bill"]]
want_rows = [row(m) for m in year["months"]] + [row(total)]
with open(f"{tmp}/year.csv", encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f))
check(rows[0] == ["month", "calls", "seconds", "yen", "night_yen", "cheap_yen", "tax", "bill",
                  "over_target"], f"CSV header {rows[0]}")
check([r[:8] for r in rows[1:]] == want_rows, "CSV rows differ from the JSON")
flags = [m["overTarget"] for m in year["months"]] + [total["overTarget"]]
check([r[8] for r in rows[1:]] == [str(f).lower() for f in flags], "CSV over_target")
with open(f"{tmp}/year.txt", encoding="utf-8") as f:
    text = f.read()
text_rows = [l.split()[:8] for l in text.splitlines() if re.match(r"^(1996-\d\d|total) ", l)]
check(text_rows == want_rows, "text rows differ from the JSON:\n" + text)
# The bar: a "#" for each 1/30 of the target the bill holds, the target's mark "|" after the
# 30th cell, at most 40 cells and then ">".
bars = 0
for l in text.splitlines():
    m = re.match(r"^(1996-\d\d) .*?  ([# ]*\|[#]*>?)(  over)?$", l)
    if not m:
        continue
    bars += 1
    cells = round(Fraction(mine[m[1]]["bill"] * 30, target))
    want = "#" * min(cells, 30) + " " * (30 - min(cells, 30)) + "|" + "#" * min(max(cells - 30, 0), 10)
    want += ">" if cells > 40 else ""
    check(m[2] == want, f"{m[1]}: bar {m[2]!r}, want {want!r}")
    check(bool(m[3]) == mine[m[1]]["overTarget"], f"{m[1]}: over mark in {l!r}")
check(bars == 12, f"{bars} bars:\n" + text)

for what in bad:
    print("FAIL:", what, file=sys.stderr)
sys.exit(1 if bad else 0)
EOF

# The year is over its target when its bill is over twelve months' targets: a year of one
# month's call, at the monthly target 1000 (no basic charge, no tax), is over it at 12001
# yen, not at 12000.
settings="/m1000 /b0 /t0"
for yen in 12000 12001; do
    printf '98/02/10     10:00:00 00:10:00    %5d   NET[00]\r\n' $yen >"$tmp/QOB.LOG"
    report 1998 csv year.csv
    over=$([ $yen -gt 12000 ] && echo true || echo false)
    grep -q "^1998-02,1,600,$yen,0,0,0,$yen,true" "$tmp/year.csv" &&
        grep -q "^total,1,600,$yen,0,0,0,$yen,$over" "$tmp/year.csv" ||
        fail "a year of $yen yen against 12 x 1000: February over, the year over: $over: $(cat "$tmp/year.csv")"
done
