# Totals one month of an access log the way a user would without ZUVEL: the calls, the
# connection seconds and the yen of every line that begins with the month's "YY/MM/".
# Usage: LC_ALL=C awk -v month=YY/MM/ -f month_total.awk LOG
index($0, month) == 1 {
    calls++
    seconds += substr($0, 23, 2) * 3600 + substr($0, 26, 2) * 60 + substr($0, 29, 2)
    yen += substr($0, 35, 5)
}
END { printf "%s calls %d seconds %d yen %d\n", month, calls, seconds, yen }
