# What one month of an access log cost, per day, the way a user would ask it without ZUVEL:
# the calls, connection seconds and yen of each day of the lines that begin with "YY/MM/",
# reading no further than the month (the log is in time order). mawk, gawk or any awk:
#   LC_ALL=C mawk -v month=95/03/ -f month_days.awk LOG
substr($0, 1, 6) == month {
    day = substr($0, 7, 2)
    calls[day]++
    seconds[day] += substr($0, 23, 2) * 3600 + substr($0, 26, 2) * 60 + substr($0, 29, 2)
    yen[day] += substr($0, 35, 5)
    seen = 1
    next
}
seen { exit }
END {
    print "day,calls,seconds,yen"
    for (d = 1; d <= 31; d++) {
        day = sprintf("%02d", d)
        if (day in calls) printf "%s%s,%d,%d,%d\n", month, day, calls[day], seconds[day], yen[day]
    }
}
