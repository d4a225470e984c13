# The days of an access log that have calls, for the scripts that press keys onto such days
# (so that every press redraws the day's graphs): each record's "YY/MM/DD" as a date, its
# year 19YY from 80 on and 20YY below, so that months sort by their four-digit years.
#   python3 bench/logdays.py held LOG: the day a held key starts on, YYYY-MM-DD
import datetime, sys


def call_days(log):
    days = set()
    with open(log, "rb") as f:
        for line in f:
            d = line[:8]
            if len(d) == 8 and d[2:3] == d[5:6] == b"/" and d.replace(b"/", b"").isdigit():
                yy, mm, dd = int(d[:2]), int(d[3:5]), int(d[6:8])
                try:
                    days.add(datetime.date(1900 + yy if yy >= 80 else 2000 + yy, mm, dd))
                except ValueError:  # no such day: a record the program does not add either
                    pass
    return days


def latest_month_with_days(log, last):
    """The first day of the latest month whose days 1 to `last` all have calls, or None."""
    days = call_days(log)
    months = sorted({d.replace(day=1) for d in days
                     if all(d.replace(day=n) in days for n in range(1, last + 1))})
    return months[-1] if months else None


def held_key_day(log):
    """The latest day with calls whose next day, in the same month, has calls too, or None."""
    days = call_days(log)
    pairs = sorted(d for d in days if d + datetime.timedelta(days=1) in days
                   and (d + datetime.timedelta(days=1)).month == d.month)
    return pairs[-1] if pairs else None


if __name__ == "__main__" and sys.argv[1:2] == ["held"]:
    day = held_key_day(sys.argv[2])
    if day is None:
        sys.exit("logdays.py: no two days running in a month of the log have calls")
    print(day.isoformat())
