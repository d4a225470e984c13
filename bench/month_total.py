# Totals one month of an access log as a user's own Python script would: the calls, the
# connection seconds and the yen of every line that begins with the month's "YY/MM/".
#   python3 bench/month_total.py LOG YY/MM/
import sys

log, month = sys.argv[1], sys.argv[2].encode()
calls = seconds = yen = 0
with open(log, "rb") as f:
    for line in f:
        if line.startswith(month):
            calls += 1
            seconds += int(line[22:24]) * 3600 + int(line[25:27]) * 60 + int(line[28:30])
            yen += int(line[34:39] or 0)
print("%s calls %d seconds %d yen %d" % (month.decode(), calls, seconds, yen))
