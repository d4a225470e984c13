// DayInfo: reads a date in any of the program's forms and tells its validity, weekday, day
// class and display text.
#include "util/calendar.h"

#include <algorithm>
#include <array>

#include "pc98/pc98.h"
#include "util/holidays.h"
#include "util/strings.h"

namespace {

constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct Era {
    int firstYear;
    const char* kanji;  // two bytes, Shift-JIS
    const char* letters;
};

// Newest first. Showa, Taisho and Meiji are the machine's own era-name characters; Heisei
// and Reiwa are user-defined characters of the program (JIS 7650h and 7651h).
constexpr std::array<Era, 5> kEras = {{
    {2019, "\xEB\xCF", "R."},
    {1989, "\xEB\xCE", "H."},
    {1926, "\x87\x8F", "S."},
    {1912, "\x87\x8E", "T."},
    {1868, "\x87\x8D", "M."},
}};

// Weekday names, Sunday first, two bytes each; set 0 is the program's user-defined
// characters JIS 7621h..7627h.
const std::array<std::string, 3>& WeekdayNames() {
    static const std::array<std::string, 3> names = {
        std::string("\xEB\x9F\xEB\xA0\xEB\xA1\xEB\xA2\xEB\xA3\xEB\xA4\xEB\xA5"),
        std::string("SuMoTuWeThFrSa"),
        pc98::sjis("日月火水木金土"),
    };
    return names;
}

struct ParsedDate {
    int year = 0, month = 0, day = 0;
    bool complete = false;  // the text held every character its form needs
};

// A pair of characters read as tens and units, whatever they are.
int PairValue(const std::string& text, size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

ParsedDate ParseDate(const std::string& text) {
    ParsedDate date;
    size_t at = 0;
    bool twoDigitYear = true;
    if (!text.empty() && text[0] == ' ') {
        at = 2;  // year digits in the third and fourth characters
    } else if (text.size() >= 7 && text[6] == ' ') {
        at = 0;  // YYMMDD
    } else if (text.size() >= 3 && text[2] == '-') {
        at = 0;  // YY-MM-DD
    } else {
        twoDigitYear = false;  // YYYY-MM-DD or YYYYMMDD
    }
    if (twoDigitYear) {
        if (text.size() < at + 2) return date;
        int yy = PairValue(text, at);
        date.year = LogYear(yy);
        at += 2;
    } else {
        if (text.size() < 4) return date;
        date.year = PairValue(text, 0) * 100 + PairValue(text, 2);
        at = 4;
    }
    if (at < text.size() && text[at] == '-') ++at;
    if (text.size() < at + 2) return date;
    date.month = PairValue(text, at);
    at += 2;
    if (at < text.size() && text[at] == '-') ++at;
    if (text.size() < at + 2) return date;
    date.day = PairValue(text, at);
    date.complete = true;
    return date;
}

bool IsValid(const ParsedDate& d) {
    if (!d.complete || d.year < kFirstCalendarYear || d.year > kLastCalendarYear) return false;
    if (d.month < 1 || d.month > 12 || d.day < 1) return false;
    return d.day <= DaysInMonth(d.year, d.month);
}

// Two digits; a leading zero becomes a blank when asked.
std::string TwoDigits(int value, bool blankZero) {
    std::string text = TwoDigitText(value);
    if (blankZero && text[0] == '0') text[0] = ' ';
    return text;
}

}  // namespace

int DaysInMonth(int year, int month) {
    bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
    return month == 2 && leap ? 29 : kMonthDays[month - 1];
}

int Weekday(int year, int month, int day) {
    int m = month - 2, y = year;
    if (month <= 2) {
        m = month + 10;
        y = year - 1;
    }
    return (day + (26 * m - 2) / 10 + y + y / 4 - y / 100 + y / 400) % 7;
}

void DayInfo(int16_t& status, int16_t& selector, const std::string& dateText,
             std::string& displayText) {
    const bool withEra = (status & 0xFF) != 1;
    const int choice = selector & 0xFF;
    const bool letterEra = choice >= 10;
    const int nameSet = std::min(letterEra ? choice - 10 : choice, 2);
    auto setLow = [](int16_t& v, int value) { v = int16_t((v & 0xFF00) | (value & 0xFF)); };

    const ParsedDate d = ParseDate(dateText);
    if (!IsValid(d)) {
        // No weekday and no text for a date that does not exist.
        setLow(status, kNoSuchDate);
        return;
    }
    const int weekday = Weekday(d.year, d.month, d.day);

    std::string text;
    if (withEra) {
        const Era* era = &kEras.back();
        for (const Era& e : kEras)
            if (d.year >= e.firstYear) {
                era = &e;
                break;
            }
        text = letterEra ? era->letters : era->kanji;
        text += TwoDigits(d.year - era->firstYear + 1, true);
    } else {
        text = TwoDigits(d.year / 100, false) + TwoDigits(d.year % 100, false);
    }
    text += '.' + TwoDigits(d.month, true) + '/' + TwoDigits(d.day, true);
    text += WeekdayNames()[nameSet].substr(2 * weekday, 2);
    displayText = text;

    DayClass dayClass = HolidayClass(d.year, d.month, d.day);
    if (dayClass == kWorkingDay && weekday == 0) dayClass = kSundayOrSubstitute;
    if (dayClass == kWorkingDay && weekday == 6) dayClass = kSaturday;
    setLow(status, dayClass);
    setLow(selector, weekday);
}
